/*
 * Keeps a document's attribute definitions in two structures: a tree that owns them and a map that
 * finds them by name. The creators file a definition in the tree first and then enter its name in
 * the map, each step under its own lock. Lookups use the map, while listings and menus walk the
 * tree. Each change of the names also moves an epoch on, which tells Common when its remembered
 * set is out of date.
 */
#include "model/attributes/Props.h"

#include <cctype>
#include <mutex>

#include "foundation/menus/SMenu.h"
#include "model/attributes/BasicAttribute.h"
#include "model/attributes/NoteBoundAttributes.h"
#include "model/nodes/Node.h"

namespace weft {

namespace {

// The placeholder sits in the tree under the root but is not valid, so this test keeps it out of
// the listings.
bool Listed(Attribute const* a) {
    return a->IsValid() && !a->IsHidden() && a->VisibleInEditor();
}

// A category is offered only once it has children; an editable attribute with children is not
// taken for one.
bool IsGroup(Attribute const* a) {
    return Listed(a) && !a->IsEditable() && a->HasChildren();
}

}  // namespace

Props::Props() {
    MakeRoot();
}

Props::~Props() = default;

// The placeholder is made anew with each root because the root owns it. It is not entered in
// names_, so a fresh registry holds one name, the root's, and the placeholder is reached only when
// a lookup misses. The tree's lock is released before the map's is taken.
void Props::MakeRoot() {
    {
        std::unique_lock tree(treeLock_);
        root_ = std::make_unique<BasicAttribute>("anything", nullptr, false, AttributeType::kString);
        placeholder_ = new NullAttribute("NoSuchAttribute", root_.get());  // owned by the root
    }
    std::unique_lock guard(mapLock_);
    names_.clear();
    names_[root_->Name()] = root_.get();
    NamesChanged();
}

// The names go before the tree is freed, so the map does not hold pointers to destroyed
// definitions. Definitions obtained earlier end with the tree and must not be used afterwards.
void Props::Clear() {
    {
        std::unique_lock guard(mapLock_);
        names_.clear();
        NamesChanged();
    }
    {
        std::unique_lock tree(treeLock_);
        root_.reset();
    }
    MakeRoot();
}

Attribute* Props::GetAttribute(std::string const& name) const {
    std::shared_lock guard(mapLock_);
    auto found = names_.find(name);
    return found == names_.end() ? placeholder_ : found->second;
}

// The acquire load pairs with the release store in FindCommon, so a reader that sees the pointer
// also sees the filled set. A set whose epoch differs from the current one is looked up again.
CommonAttributes const& Props::Common() const {
    CommonAttributes const* common = common_.load(std::memory_order_acquire);
    if (common != nullptr && common->epoch == namesEpoch_.load(std::memory_order_acquire)) return *common;
    return FindCommon();
}

// Two threads may do this at once after a change. Each keeps and answers its own set, and the last
// one stored is published; if that one is the older, its epoch no longer matches and the next call
// to Common searches again.
CommonAttributes const& Props::FindCommon() const {
    auto common = std::make_unique<CommonAttributes>();
    {
        // The epoch is read with the names it describes: a change waits for this lock.
        std::shared_lock guard(mapLock_);
        // Searching with a string view spares building a std::string for each name.
        auto find = [this](char const* name) {
            auto found = names_.find(absl::string_view(name));
            return found == names_.end() ? placeholder_ : found->second;
        };
        // Relaxed order is enough here, because the epoch changes only under the exclusive lock
        // that this shared lock keeps out.
        common->epoch = namesEpoch_.load(std::memory_order_relaxed);
        common->name = find("Name");
        common->created = find("Created");
        common->modified = find("Modified");
        common->identity = find("ID");
        common->creator = find("Creator");
        common->xpos = find("Xpos");
        common->ypos = find("Ypos");
        common->searchable = find("Searchable");
    }
    std::lock_guard guard(commonLock_);
    CommonAttributes const* found = common.get();
    // The set itself stays where it is when the vector grows, since only the owning pointers move;
    // the address published below therefore remains good.
    commonFound_.push_back(std::move(common));
    common_.store(found, std::memory_order_release);
    return *found;
}

// Judges by place in the tree, not by name, so a definition the map refused still counts while it
// is filed.
bool Props::Has(Attribute const* attribute) const {
    std::shared_lock tree(treeLock_);
    return attribute != nullptr && attribute->IsDescendedFrom(root_.get()) && !attribute->IsHidden();
}

// The root's own name is counted, so a new registry answers 1.
int Props::GetCount() const {
    std::shared_lock guard(mapLock_);
    return static_cast<int>(names_.size());
}

// Enters only the name; the definition must already be filed in the tree. A taken name answers
// null and leaves the earlier entry and the epoch as they were.
Attribute* Props::AddAttribute(Attribute* attribute) {
    if (attribute == nullptr || attribute == placeholder_) return nullptr;
    std::unique_lock guard(mapLock_);
    if (!names_.emplace(attribute->Name(), attribute).second) return nullptr;
    NamesChanged();
    return attribute;
}

// Takes away only the name; the definition stays in the tree, which still owns it. If another
// definition holds the name, that entry is left alone. The argument is answered either way.
Attribute* Props::RemoveAttribute(Attribute* attribute) {
    if (attribute == nullptr) return nullptr;
    std::unique_lock guard(mapLock_);
    auto found = names_.find(attribute->Name());
    if (found != names_.end() && found->second == attribute) {
        names_.erase(found);
        NamesChanged();
    }
    return attribute;
}

bool Props::Rename(Attribute* attribute, std::string const& name) {
    if (attribute == nullptr || !attribute->IsValid()) return false;
    std::string const newName = Attribute::CleanName(name);
    {
        std::unique_lock guard(mapLock_);
        auto taken = names_.find(newName);
        // Renaming to the name the attribute already has is allowed; only another holder of the
        // name is a refusal.
        if (newName.empty() || (taken != names_.end() && taken->second != attribute)) return false;
        // The old entry has to go before SetName, because the attribute's current name is the key
        // it is found by.
        auto found = names_.find(attribute->Name());
        if (found != names_.end() && found->second == attribute) names_.erase(found);
        attribute->SetName(newName);
        names_[newName] = attribute;
        NamesChanged();
    }
    // Sorting takes the tree's lock, so it waits until the map's has been released.
    Sort();
    return true;
}

void Props::Sort() {
    std::unique_lock tree(treeLock_);
    root_->Sort();
}

// Every note made asks this of every definition, so the few that fill new notes (most documents
// have none) are kept in a list, rebuilt after any definition changes; none of their code runs
// under the list's lock.
void Props::NewlyCreated(Node* note) {
    Fillers fillers;
    {
        std::lock_guard guard(fillersLock_);
        // Read before the walk, so a definition that changes during it leaves an older epoch
        // behind and the next call gathers the list again.
        std::uint64_t epoch = Attribute::DefinitionsEpoch();
        if (epoch != fillersEpoch_) {
            std::shared_lock tree(treeLock_);
            fillers_.clear();
            for (Attribute* a = root_.get(); a != nullptr; a = a->Next())
                if (a->FillsNewNotes()) fillers_.push_back(a);
            fillersEpoch_ = epoch;
        }
        // The copy lets the loop below run without the lock; up to 16 entries fit without a heap
        // allocation.
        fillers = fillers_;
    }
    for (Attribute* attribute : fillers) attribute->NewlyCreated(note);
}

// True means that the name was found, not that the default changed.
bool Props::SetDefault(std::string const& name, std::string const& text) {
    Attribute* attribute = GetAttribute(name);
    if (!attribute->IsValid()) return false;
    attribute->SetDefault(text);
    return true;
}

// The make function runs only when no definition has the cleaned name. An existing one in the
// category's subtree is answered with its own class, type and editability, whatever was asked for.
template <typename Make>
Attribute* Props::Create(std::string const& name, Attribute* category, Make make) {
    if (category == nullptr || category == placeholder_) return nullptr;
    // Look up the name the definition would get, so "Due Date" finds an existing "DueDate"
    // instead of filing a second definition the map then refuses.
    Attribute* existing = GetAttribute(Attribute::CleanName(name));
    // File has released the tree's lock by the time AddAttribute takes the map's exclusively, as
    // the lock order demands.
    if (existing == placeholder_) return AddAttribute(File(make, category));
    if (existing->IsDescendedFrom(category)) return existing;
    SignalString_("<" + name + "> exists, but isn't descended from <" + category->Name() + ">");
    return nullptr;
}

Attribute* Props::CreateBasicAttribute(std::string const& name) {
    return CreateBasicAttribute(name, root_.get(), false, AttributeType::kString);
}

Attribute* Props::CreateBasicAttribute(std::string const& name, Attribute* category, bool editable,
                                       AttributeType::Type type) {
    return Create(name, category,
                  [&](Attribute* father) { return new BasicAttribute(name, father, editable, type); });
}

// An unknown category name becomes the placeholder here, which Create refuses with null; the
// creators below that go through Create rely on the same check.
Attribute* Props::CreateBasicAttribute(std::string const& name, std::string const& category, bool editable,
                                       AttributeType::Type type) {
    return CreateBasicAttribute(name, GetAttribute(category), editable, type);
}

Attribute* Props::CreatePreferenceAttribute(std::string const& name, std::string const& category,
                                            PreferenceAttribute::kind kind, bool editable,
                                            AttributeType::Type type) {
    return Create(name, GetAttribute(category), [&](Attribute* father) {
        return new PreferenceAttribute(name, father, kind, editable, type);
    });
}

Attribute* Props::CreateNameAttribute(std::string const& name, std::string const& category) {
    return Create(name, GetAttribute(category),
                  [&](Attribute* father) { return new NameAttribute(name, father); });
}

Attribute* Props::CreatePrototypeAttribute(std::string const& name, std::string const& category) {
    return Create(name, GetAttribute(category),
                  [&](Attribute* father) { return new PrototypeAttribute(name, father); });
}

Attribute* Props::CreateParentAttribute(std::string const& name, std::string const& category) {
    return Create(name, GetAttribute(category),
                  [&](Attribute* father) { return new ParentAttribute(name, father); });
}

Attribute* Props::CreateTextAttribute(std::string const& name, std::string const& category) {
    return Create(name, GetAttribute(category),
                  [&](Attribute* father) { return new TextAttribute(name, father); });
}

// Does not go through Create: a taken name answers null instead of the existing definition, and no
// conflict is signalled.
Attribute* Props::CreateShadowAttribute(std::string const& name, std::string const& category, bool editable,
                                        AttributeType::Type type) {
    Attribute* father = GetAttribute(category);
    if (father == placeholder_) return nullptr;
    // A refused one stays filed.
    return AddAttribute(
        File([&](Attribute* at) { return new ShadowAttribute(name, at, editable, type); }, father));
}

// A null target is refused before anything is made, so nothing is left in the tree in that case.
Attribute* Props::CreateRenamedAndDeprecatedAttribute(std::string const& name, std::string const& category,
                                                      bool editable, AttributeType::Type type,
                                                      Attribute* target) {
    Attribute* father = GetAttribute(category);
    if (father == placeholder_ || target == nullptr) return nullptr;
    return AddAttribute(File(
        [&](Attribute* at) { return new RenamedAndDeprecatedAttribute(name, at, editable, type, target); },
        father));
}

std::vector<std::string> Props::Categories() const {
    std::vector<std::string> names;
    Attribute* system = GetAttribute("System");
    std::shared_lock tree(treeLock_);
    if (system != placeholder_)
        for (Attribute* a = system->Son(); a != nullptr; a = a->Brother())
            if (IsGroup(a)) names.push_back(a->Name());
    names.push_back("User");
    return names;
}

// Lists direct children only: a subgroup appears by its own name, without its contents.
std::vector<std::string> Props::AttributesFor(std::string const& category) const {
    std::vector<std::string> names;
    Attribute* group = GetAttribute(category);
    std::shared_lock tree(treeLock_);
    for (Attribute* a = group->Son(); a != nullptr; a = a->Brother())
        if (Listed(a)) names.push_back(a->Name());
    return names;
}

// Searches the whole tree and leaves out categories; an empty prefix finds every listed attribute.
std::vector<std::string> Props::AttributesStartingWith(std::string const& prefix) const {
    std::vector<std::string> names;
    std::shared_lock tree(treeLock_);
    for (Attribute* a = root_.get(); a != nullptr; a = a->Next())
        if (Listed(a) && !a->IsAttributeCategory() && Matches(prefix, a->Name())) names.push_back(a->Name());
    return names;
}

// "map" matches "MapBackgroundColor", while a prefix longer than the name fails at once. The casts
// are needed because std::tolower is undefined for negative values, which a plain char may hold
// for bytes above 127.
bool Props::Matches(std::string const& prefix, std::string const& name) const {
    if (prefix.size() > name.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(prefix[i])) !=
            std::tolower(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// An entry with children acts as a section heading, so it is shown but cannot be chosen.
void Props::AddToMenu(SMenu& menu, Attribute* attribute) {
    menu.Add(attribute->Name());
    if (attribute->HasChildren()) menu.Disable(menu.IndexOf(attribute->Name()));
}

void Props::BuildMenu(SMenu& menu, bool editableOnly) {
    int current = menu.GetCurrentItem();
    menu.Clear();
    menu.Add("don\u2019t sort");
    menu.AddSeparator();
    AddAllToMenu(menu, editableOnly);
    menu.SetCurrentItem(current);
}

void Props::AddAllToMenu(SMenu& menu, bool editableOnly) {
    // With editableOnly set, headings that are not editable drop out too, so the entries below
    // them follow on directly.
    auto add = [&](Attribute* a) {
        if (!editableOnly || a->IsEditable()) AddToMenu(menu, a);
    };
    Attribute* user = GetAttribute("User");
    Attribute* system = GetAttribute("System");
    std::shared_lock tree(treeLock_);
    if (user != placeholder_ && user->HasChildren()) {
        menu.Add("User");
        menu.Disable(menu.IndexOf("User"));
        // Marks where the walk leaves the subtree of "User"; without it, Next would carry on into
        // whatever follows.
        Attribute* end = user->Sentinel();
        for (Attribute* a = user->Son(); a != nullptr && a != end;) {
            // An invalid or hidden definition is skipped alone, and the walk still goes on to its
            // children. One that is merely not visible in the editor is passed over with its whole
            // subtree, by way of Brother.
            if (!a->IsValid() || a->IsHidden()) {
                a = a->Next();
            } else if (!a->VisibleInEditor()) {
                a = a->Brother();  // the section ends with the last brother
            } else {
                add(a);
                a = a->Next();
            }
        }
        menu.AddSeparator();
    }
    if (system == placeholder_) return;
    // This walk has no end mark and may run past the subtree of "System". It stops on reaching
    // "User", which has its own section above, and it passes over "HTML" with everything under it.
    for (Attribute* a = system; a != nullptr;) {
        if (!a->IsValid() || a->IsHidden()) {
            a = a->Next();
        } else if (!a->VisibleInEditor() || a->Name() == "HTML") {
            a = a->Brother();
        } else if (a->Name() == "User") {
            break;
        } else {
            if (a != system) add(a);
            a = a->Next();
        }
    }
}

void Props::BuildMenu(SMenu& menu, std::string const& category) {
    int current = menu.GetCurrentItem();
    std::string currentText = current > 0 ? menu.GetString(current) : std::string();
    Attribute* group = GetAttribute(category);
    std::shared_lock tree(treeLock_);
    // A menu whose first entry is already the category's first child is taken as built and left as
    // it is, selection included.
    if (menu.GetCount() > 0 && group->Son() != nullptr && menu.GetString(0) == group->Son()->Name()) return;
    menu.Clear();
    for (Attribute* a = group->Son(); a != nullptr; a = a->Brother()) {
        if (!Listed(a)) continue;
        menu.Add(a->Name());
        if (!a->IsEditable()) menu.Italic(menu.GetCount() - 1);
    }
    // The selection returns only if the same text stands at the same position. If entry 3 was
    // chosen and a new attribute now pushes it to 4, the selection is not restored.
    if (current > 0 && menu.GetCount() > current && menu.GetString(current) == currentText)
        menu.SetCurrentItem(current);
}

// Fills the menu once; categories that come later appear only after the caller has emptied it.
void Props::BuildCategoriesMenu(SMenu& menu) {
    if (menu.GetCount() > 0) return;
    int current = menu.GetCurrentItem();
    menu.Clear();
    Attribute* system = GetAttribute("System");
    std::shared_lock tree(treeLock_);
    if (system != placeholder_)
        for (Attribute* a = system->Son(); a != nullptr; a = a->Brother())
            if (IsGroup(a)) menu.Add(a->Name());
    menu.Add("User");
    if (current > 0) menu.SetCurrentItem(current);
}

void Props::BuildDateMenu(SMenu& menu, std::string const& selected) {
    menu.Clear();
    std::shared_lock tree(treeLock_);
    // Starting below the root and moving by Next gathers dates from nested categories too, into
    // one flat list.
    for (Attribute* a = root_->Son(); a != nullptr; a = a->Next())
        if (Listed(a) && a->IsDate()) menu.Add(a->Name());
    menu.Select(selected);
}

}  // namespace weft
