#pragma once

#include <optional>
#include <string>

namespace weft {

// A URL handed to the program, in parts with their percent escapes removed. A text that is
// not a URL has no parts.
class KlxAppleScriptURL {
public:
    explicit KlxAppleScriptURL(std::string const& text);

    bool valid() const { return valid_; }
    std::string const& scheme() const { return scheme_; }
    // The host.
    std::string const& docname() const { return docname_; }
    std::string const& path() const { return path_; }
    std::string const& query() const { return query_; }
    std::string const& fragment() const { return fragment_; }

private:
    bool valid_ = false;
    std::string scheme_;
    std::string docname_;
    std::string path_;
    std::string query_;
    std::string fragment_;
};

}  // namespace weft
