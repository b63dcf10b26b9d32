#pragma once

#include <string>

namespace weft {

class Node;

// Makes a document's built-in export template notes: each finds or creates its template and
// makes it the default export template when the document has none.
class TemplateMaker {
public:
    virtual ~TemplateMaker() = default;
    virtual Node* ForPage() = 0;
    virtual Node* ForOPML() = 0;
    virtual Node* ForScrivener() = 0;
    // From the user's template file of that name.
    virtual Node* ImportTemplate(std::string const& name) = 0;
};

}  // namespace weft
