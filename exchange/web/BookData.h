#pragma once

#include <optional>
#include <string>

namespace weft {

// What a book-data reply tells of a book: the first author's name and the publisher, each
// when the reply has it.
struct BookData {
    std::optional<std::string> authors;
    std::optional<std::string> publisher;

    // Reads the service's XML reply: the root's first child must be "data". A reply that does
    // not parse is read as far as it went.
    static BookData Read(std::string const& reply);
};

}  // namespace weft
