#pragma once

#include <memory>
#include <string>

#include "views/outline/ColumnHeaderView.h"

namespace weft {

class KlxMap;

// The outline a header bar works on: a view and its tab's state. A new column text that
// differs from the tab's is stored, announced and shown. Holds the view weakly.
class OutlineColumnable : public KlxColumnable {
public:
    explicit OutlineColumnable(std::weak_ptr<KlxMap> view) : view_(std::move(view)) {}

    DrawingPolicy* drawingPolicy() const override;
    LayoutPolicy* layoutPolicy() const override;
    Hypertext* hypertext() const override;
    void updateColumnLayout() override;
    void toggleUseColumns() override;
    void setColumnString(std::string const& text) override;

private:
    std::weak_ptr<KlxMap> view_;
};

}  // namespace weft
