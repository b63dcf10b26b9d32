#include "model/links/LinkTypes.h"

namespace weft {

void LinkTypes::Add(LinkType const& type) {
    std::lock_guard guard(lock_);
    types_.insert_or_assign(type.Name(), type);
}

void LinkTypes::Add(XMLItem const* element) {
    Add(LinkType(element));
}

LinkType LinkTypes::Get(std::string const& name, bool create) {
    if (!create) return Get(name);
    std::lock_guard guard(lock_);
    return types_.try_emplace(name, name).first->second;
}

LinkType LinkTypes::Get(std::string const& name) const {
    std::lock_guard guard(lock_);
    auto found = types_.find(name);
    return found != types_.end() ? found->second : LinkType(name);
}

bool LinkTypes::Has(std::string const& name) const {
    std::lock_guard guard(lock_);
    return types_.contains(name);
}

std::size_t LinkTypes::size() const {
    std::lock_guard guard(lock_);
    return types_.size();
}

}  // namespace weft
