#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace weft {

// The query of a program URL: terms joined by "+", each a bare word or key=value. The keys
// that act are "select", "view" and "inspect"; every key and word is listed, in order.
class KlxUICommand {
public:
    // The keys that act; URLs made elsewhere and stored in notes use these words.
    static constexpr std::string_view kSelect = "select";
    static constexpr std::string_view kInspect = "inspect";
    static constexpr std::string_view kView = "view";

    // Takes the query with its percent escapes still in it.
    explicit KlxUICommand(std::string const& query);

    void parse(std::string const& query);
    void parseTerm(std::string const& term);
    bool hasCommand(std::string_view name) const;

    std::string const& query() const { return query_; }
    std::string const& command() const { return command_; }
    std::string const& pane() const { return pane_; }
    std::string const& view() const { return view_; }
    std::string const& selection() const { return selection_; }
    std::vector<std::string> const& commands() const { return commands_; }

private:
    std::string query_;
    std::string command_;
    std::string pane_;
    std::string view_;
    std::string selection_;
    std::vector<std::string> commands_;
};

// Removes percent escapes; a text whose escapes do not decode is kept as it is.
std::string PercentDecoded(std::string const& text);

}  // namespace weft
