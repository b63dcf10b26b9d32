#pragma once

#include <memory>
#include <string>

namespace weft {

class KlxError;
class Node;

// The document's list of errors the user must see; the error checks fill it. It is changed on
// the main thread only, except for a document without a document object, whose list belongs
// to the one thread using it.
class ErrorList {
public:
    virtual ~ErrorList() = default;

    // A note's URL could not be fetched.
    virtual void AddAutofetchError(std::string const& error, Node* note, std::string const& url) = 0;
    // Part of a document could not be read and was skipped.
    virtual void AddReadError(std::string const& message) = 0;

    // The error checks' side; a list that only records what it is told may leave them alone.
    // Adds a record unless one of its kind and note is held or was dismissed.
    virtual void Add(std::shared_ptr<KlxError> error) {}
    // Drops the records whose notes are going or whose problems have been fixed.
    virtual void Recheck() {}
    // Drops every record but the read problems; dismissed ones stay dismissed.
    virtual void Reset() {}
};

}  // namespace weft
