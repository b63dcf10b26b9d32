#pragma once

#include <memory>
#include <string>

#include "export/ExportElement.h"

namespace weft {

class HTMLViewController;

// Hands each piece an export writes to the source pane, which keeps it with the colour of its
// element's type.
class MyHTMLView : public AbstractHTMLView {
public:
    explicit MyHTMLView(std::shared_ptr<HTMLViewController> controller)
        : controller_(std::move(controller)) {}
    void Add(ExportElement const* element, std::string const& text) override;
    void Exporting(Node const*) override {}

private:
    std::shared_ptr<HTMLViewController> controller_;
};

}  // namespace weft
