#pragma once

#include <gtkmm/drawingarea.h>

#include <memory>

namespace weft {

class DrawingPolicy;
class Node;

// A widget that shows one note's page icon (the cells of the link list use it), drawn by a
// drawing policy of its own until the outline's policy exists.
class GtkIconView : public Gtk::DrawingArea {
public:
    GtkIconView();
    ~GtkIconView() override;

    Node* node() const { return node_; }
    void setNode(Node* note);

private:
    Node* node_ = nullptr;
    std::unique_ptr<DrawingPolicy> policy_;
};

}  // namespace weft
