/*
 * Collects names and values in two parallel lists and, at sending time, joins them to the base as
 * an escaped query. GET and POST both put the parameters in the address; a POST body goes out as
 * given. Without a network object both answer an empty text.
 */
#include "exchange/web/URL.h"

#include <cstdio>

#include "exchange/web/KlxInternet.h"

namespace weft {

URL::URL(std::string base) : URL(std::move(base), std::make_shared<KlxInternet>()) {}

URL::URL(std::string base, std::shared_ptr<KlxInternet> internet)
    : base_(std::move(base)), internet_(std::move(internet)) {}

URL::~URL() = default;

void URL::Add(std::string const& name, std::string const& text) {
    names_.push_back(name);
    values_.push_back(text);
}

void URL::Add(std::string const& name, std::int32_t number) {
    Add(name, std::to_string(number));
}

std::string URL::Post(std::string const& body, double timeoutSeconds) {
    if (!internet_) return {};
    return internet_->Send("POST", URLWithQuery(), body, timeoutSeconds);
}

std::string URL::Get(double timeoutSeconds) {
    if (!internet_) return {};
    return internet_->Send("GET", URLWithQuery(), {}, timeoutSeconds);
}

std::string URL::Quoted(std::string const& text) const {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

std::string URL::URLWithQuery() const {
    std::string address = base_;
    // The first pair always brings the "?", so the base must not carry a query of its own.
    for (std::size_t i = 0; i < names_.size(); ++i)
        address += (i == 0 ? "?" : "&") + Escaped(names_[i]) + "=" + Escaped(values_[i]);
    return address;
}

std::string URL::Escaped(std::string const& text) {
    std::string escaped;
    escaped.reserve(text.size());
    // The byte must be unsigned: a negative char would widen to FFFFFFC3 and be cut to "%FF" by
    // the four-byte buffer. As it is, "a b&c" becomes "a%20b%26c".
    for (unsigned char c : text) {
        bool breaks = c <= 0x20 || c >= 0x7f || c == '&' || c == '=' || c == '+' || c == '%' || c == '#';
        if (!breaks) {
            escaped += static_cast<char>(c);
            continue;
        }
        char code[4];
        std::snprintf(code, sizeof code, "%%%02X", c);
        escaped += code;
    }
    return escaped;
}

}  // namespace weft
