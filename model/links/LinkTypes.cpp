/*
 * Keeps link types in a table keyed by name, with one lock around each access to it. Lookups hand
 * out copies, so changing a returned type leaves the table alone until it is passed to Add. Work
 * that calls out to menus, writers or links runs on the copy from All, with the lock released.
 */
#include "model/links/LinkTypes.h"

#include <iterator>

#include "foundation/menus/SMenu.h"
#include "foundation/xml/XMLWriter.h"

namespace weft {

void LinkTypes::Add(LinkType const& type) {
    std::lock_guard guard(lock_);
    types_.insert_or_assign(type.Name(), type);
}

void LinkTypes::Add(XMLItem const* element) {
    Add(LinkType(element));
}

void LinkTypes::Add(std::string const& name, std::string const& label, PColor const& colour,
                    std::string const& colourString, bool visible, bool showLabel, LinkStyle const& style) {
    Add(LinkType(name, label, colour, colourString, visible, showLabel, style));
}

// A selected name that the menu lacks falls back to the first item; with an empty table no item is
// set.
void LinkTypes::BuildMenu(SMenu* menu, std::string const& selected) const {
    if (menu == nullptr) return;
    menu->Clear();
    std::vector<LinkType> types = All();
    for (LinkType const& type : types) menu->AddAllowingDuplicates(type.Name());
    int index = menu->IndexOf(selected);
    if (index >= 0)
        menu->SetCurrentItem(index);
    else if (menu->GetCount() > 0)
        menu->SetCurrentItem(0);
}

std::string LinkTypes::GetLabel(std::string const& name) const {
    std::lock_guard guard(lock_);
    auto found = types_.find(name);
    return found != types_.end() ? found->second.Label() : std::string();
}

LinkType LinkTypes::GetForLabel(std::string const& label, bool create) {
    {
        // A label match wins over a name match, and among equal labels the first in table order is
        // returned. The lock ends with this block because Get takes it again.
        std::lock_guard guard(lock_);
        for (auto const& [name, type] : types_)
            if (type.Label() == label) return type;
    }
    return Get(label, create);
}

LinkType LinkTypes::Get(std::string const& name, bool create) {
    if (!create) return Get(name);
    std::lock_guard guard(lock_);
    // Leaves an existing type untouched; only an absent name gets a new type, labelled with that
    // name.
    return types_.try_emplace(name, name).first->second;
}

LinkType LinkTypes::Get(std::string const& name) const {
    std::lock_guard guard(lock_);
    auto found = types_.find(name);
    // The type made for an unknown name is not stored, so Has still answers false.
    return found != types_.end() ? found->second : LinkType(name);
}

bool LinkTypes::Has(std::string const& name) const {
    std::lock_guard guard(lock_);
    return types_.contains(name);
}

void LinkTypes::Delete(std::string const& name) {
    std::lock_guard guard(lock_);
    types_.erase(name);
}

// Asking the links happens outside the table's lock: a link reading its type takes it too.
void LinkTypes::DeleteAllUnused(Hypertext* document) {
    // Without a document InUse is false for each type, so all that are not required go.
    std::vector<std::string> unused;
    for (LinkType const& type : All())
        if (!type.Required() && !type.InUse(document)) unused.push_back(type.Name());
    for (std::string const& name : unused) Delete(name);
}

void LinkTypes::Reset() {
    std::lock_guard guard(lock_);
    std::erase_if(types_, [](auto const& entry) { return !entry.second.Required(); });
}

void LinkTypes::Rename(std::string const& from, std::string const& to) {
    std::lock_guard guard(lock_);
    auto found = types_.find(from);
    if (found == types_.end()) return;
    // Copied before the erase, which invalidates found. A type already named to is replaced, and
    // the old label gives way to the new name.
    LinkType type = found->second;
    types_.erase(found);
    type.SetName(to);
    type.SetLabel(to);
    types_.insert_or_assign(to, type);
}

std::size_t LinkTypes::size() const {
    std::lock_guard guard(lock_);
    return types_.size();
}

void LinkTypes::ToXML(XMLWriter& writer) const {
    writer.Open("linkTypes");
    writer.EndTag(false);
    for (LinkType const& type : All()) type.ToXML(writer);
    writer.Close("linkTypes");
}

std::vector<LinkType> LinkTypes::All() const {
    std::lock_guard guard(lock_);
    std::vector<LinkType> types;
    types.reserve(types_.size());
    for (auto const& [name, type] : types_) types.push_back(type);
    return types;
}

}  // namespace weft
