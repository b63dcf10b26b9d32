#include "foundation/xml/XMLAttributes.h"

namespace weft {

void XMLAttributes::Add(std::vector<std::string> const& names, std::vector<std::string> const& values) {
    if (names.size() != values.size()) return;
    for (size_t i = 0; i < names.size(); ++i) Add(names[i], values[i]);
}

void XMLAttributes::Add(std::string const& name, std::string const& value) {
    map_[name] = value;
}

void XMLAttributes::Add(Map const& entries) {
    for (auto const& [name, value] : entries) map_[name] = value;
}

std::string const& XMLAttributes::Get(std::string const& name) const {
    static std::string const kNone;
    auto found = map_.find(name);
    return found == map_.end() ? kNone : found->second;
}

bool XMLAttributes::Has(std::string const& name) const {
    return map_.count(name) > 0;
}

}  // namespace weft
