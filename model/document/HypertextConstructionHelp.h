#pragma once

namespace weft {

class Props;

// Per-document construction state; fills a new document's attribute registry.
class HypertextConstructionHelp {
public:
    virtual ~HypertextConstructionHelp() = default;
    virtual void InitializeProperties(Props&) {}
};

}  // namespace weft
