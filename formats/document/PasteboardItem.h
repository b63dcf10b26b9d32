#pragma once

#include <string>

namespace weft {

// One item on the pasteboard: what a copy puts there, one text per type. The window layer
// hands the texts on to the system clipboard.
class PasteboardItem {
public:
    virtual ~PasteboardItem() = default;
    virtual void Put(std::string const& type, std::string const& text) = 0;
};

}  // namespace weft
