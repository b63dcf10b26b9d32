/*
 * Keeps the text and the type bound to a name in two containers, which Bind writes together;
 * binding a name again replaces both.
 */
#include "model/expressions/MatchList.h"

namespace weft {

void MatchList::Bind(std::string const& name, std::string const& value, int type) {
    bindings_[name] = value;
    types_[name] = type;
}

bool MatchList::HasBinding(std::string const& name) const {
    return bindings_.count(name) != 0;
}

// An unbound name reads like one bound to the empty text; HasBinding tells them apart.
std::string MatchList::Lookup(std::string const& name) const {
    auto found = bindings_.find(name);
    return found == bindings_.end() ? std::string() : found->second;
}

int MatchList::Type(std::string const& name) const {
    auto found = types_.find(name);
    return found == types_.end() ? 0 : found->second;
}

}  // namespace weft
