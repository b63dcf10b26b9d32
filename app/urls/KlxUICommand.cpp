#include "app/urls/KlxUICommand.h"

#include <glib.h>

#include <algorithm>

namespace weft {

namespace {

std::vector<std::string> Split(std::string const& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        pieces.push_back(text.substr(start, at - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace

std::string PercentDecoded(std::string const& text) {
    char* decoded = g_uri_unescape_string(text.c_str(), nullptr);
    if (decoded == nullptr) return text;
    std::string result(decoded);
    g_free(decoded);
    return result;
}

KlxUICommand::KlxUICommand(std::string const& query) {
    commands_.reserve(10);
    parse(PercentDecoded(query));
}

void KlxUICommand::parse(std::string const& query) {
    query_ = query;
    for (std::string const& term : Split(query, '+')) parseTerm(term);
}

void KlxUICommand::parseTerm(std::string const& term) {
    std::vector<std::string> const pieces = Split(term, '=');
    if (pieces.size() == 1) {
        command_ = term;
        commands_.push_back(term);
        return;
    }
    std::string const& key = pieces[0];
    std::string const& value = pieces[1];
    commands_.push_back(key);
    if (key == kSelect) {
        command_ = key;
        selection_ = value;
    } else if (key == kInspect) {
        command_ = key;
        pane_ = value;
    } else if (key == kView) {
        command_ = key;
        view_ = value;
    }
}

bool KlxUICommand::hasCommand(std::string_view name) const {
    return std::find(commands_.begin(), commands_.end(), name) != commands_.end();
}

}  // namespace weft
