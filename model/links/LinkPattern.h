#pragma once

#include <memory>
#include <optional>
#include <string>

namespace weft {

// A link-path pattern: a case-sensitive regular expression compiled once per text and shared
// by every thread that asks for it.
class LinkPattern {
public:
    struct Compiled;

    // The compiled pattern; none when the text does not compile.
    static std::optional<LinkPattern> For(std::string const& text);

    // Whether the pattern matches anywhere in the text; none when matching fails (too complex).
    std::optional<bool> Search(std::string const& text) const;

private:
    explicit LinkPattern(std::shared_ptr<Compiled const> compiled) : compiled_(std::move(compiled)) {}

    std::shared_ptr<Compiled const> compiled_;
};

}  // namespace weft
