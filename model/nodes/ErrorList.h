#pragma once

#include <string>

namespace weft {

class Node;

// The document's list of errors the user must see; the error checks fill it.
class ErrorList {
public:
    virtual ~ErrorList() = default;

    // A note's URL could not be fetched.
    virtual void AddAutofetchError(std::string const& error, Node* note, std::string const& url) = 0;
    // Part of a document could not be read and was skipped.
    virtual void AddReadError(std::string const& message) = 0;
};

}  // namespace weft
