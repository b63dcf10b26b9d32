#pragma once

#include <memory>
#include <string>

namespace weft {

class HTMLViewController;
class Node;

// The receiver of an HTML export's pieces: each template element's output as it is written,
// with the element's type (0 plain, 1 note text, 2 children's place, 3 included note, 4 the
// template's literal text).
class AbstractHTMLView {
public:
    virtual ~AbstractHTMLView() = default;
    virtual void Add(int elementType, std::string const& text) {}
    virtual void Exporting(Node const* note) {}
};

// Hands each piece to the source pane, which keeps it with its colour.
class MyHTMLView : public AbstractHTMLView {
public:
    explicit MyHTMLView(std::shared_ptr<HTMLViewController> controller)
        : controller_(std::move(controller)) {}
    void Add(int elementType, std::string const& text) override;

private:
    std::shared_ptr<HTMLViewController> controller_;
};

}  // namespace weft
