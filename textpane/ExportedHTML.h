#pragma once

#include <string>
#include <vector>

#include "foundation/graphics/PColor.h"

namespace weft {

// One piece of exported HTML and the colour it is shown in.
struct RenderedHTMLElement {
    PColor color;
    std::string str;
};

// The pieces of one export, in output order, until they are shown.
class ExportedHTML {
public:
    virtual ~ExportedHTML() = default;
    virtual void Add(std::string const& text, PColor const& color) { pieces_.push_back({color, text}); }
    // Hands every piece to the renderer in order, then forgets them.
    template <typename Renderer>
    void RenderTo(Renderer&& render) {
        for (RenderedHTMLElement const& piece : pieces_) render(piece);
        Clear();
    }
    virtual void Clear() { pieces_.clear(); }

private:
    std::vector<RenderedHTMLElement> pieces_;
};

}  // namespace weft
