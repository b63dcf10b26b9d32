#pragma once

#include <absl/container/flat_hash_map.h>
#include <absl/container/inlined_vector.h>

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

#include "model/attributes/Attribute.h"
#include "model/attributes/CommonAttributes.h"
#include "model/attributes/PreferenceAttribute.h"

namespace weft {

class SMenu;

// A document's attribute registry: it owns every definition, files them in one category tree
// under the root "anything" and finds them by exact name. An unknown name finds the
// placeholder "NoSuchAttribute", which is not valid.
class Props {
public:
    Props();
    virtual ~Props();
    Props(Props const&) = delete;
    Props& operator=(Props const&) = delete;

    virtual void Clear();
    virtual std::vector<std::string> Categories() const;
    virtual std::vector<std::string> AttributesFor(std::string const& category) const;
    virtual std::vector<std::string> AttributesStartingWith(std::string const& prefix) const;
    virtual int GetCount() const;
    // Files the attribute under its cleaned new name and re-sorts. A name that is taken is
    // refused and the attribute keeps its old name; answers whether the rename happened.
    virtual bool Rename(Attribute* attribute, std::string const& name);
    virtual void Sort();
    virtual void NewlyCreated(Node* note);
    // The sort menu: "don’t sort", a separator, then the attributes.
    virtual void BuildMenu(SMenu& menu, bool editableOnly);
    // The menu of one category's attributes.
    virtual void BuildMenu(SMenu& menu, std::string const& category);
    void BuildMenu(SMenu& menu, char const* category) { BuildMenu(menu, std::string(category)); }
    virtual void BuildCategoriesMenu(SMenu& menu);
    virtual void BuildDateMenu(SMenu& menu, std::string const& selected);
    virtual bool SetDefault(std::string const& name, std::string const& text);
    virtual void AddAllToMenu(SMenu& menu, bool editableOnly);
    // Where a naming conflict is reported; the registry itself shows nothing.
    virtual void SignalString_(std::string const& text) {}
    virtual void AddToMenu(SMenu& menu, Attribute* attribute);
    // Whether name begins with prefix, letter case aside.
    virtual bool Matches(std::string const& prefix, std::string const& name) const;

    Attribute* GetAttribute(std::string const& name) const;
    // Moves on with every change of the names. No two registries of the process ever answer the
    // same value, so what a name was found to be at one epoch holds while the epoch stays.
    std::uint64_t NamesEpoch() const { return namesEpoch_.load(std::memory_order_acquire); }
    // The definitions of the names every note is made with, as GetAttribute finds them now;
    // answered without a lock while no name has been filed, renamed or removed since.
    CommonAttributes const& Common() const;
    Attribute* Get(std::string const& name) const { return GetAttribute(name); }
    bool Has(std::string const& name) const { return GetAttribute(name) != placeholder_; }
    bool Has(Attribute const* attribute) const;
    Attribute* Root() const { return root_.get(); }

    Attribute* AddAttribute(Attribute* attribute);
    Attribute* RemoveAttribute(Attribute* attribute);

    Attribute* CreateBasicAttribute(std::string const& name);
    Attribute* CreateBasicAttribute(std::string const& name, Attribute* category, bool editable,
                                    AttributeType::Type type);
    Attribute* CreateBasicAttribute(std::string const& name, std::string const& category, bool editable,
                                    AttributeType::Type type);
    Attribute* CreatePreferenceAttribute(std::string const& name, std::string const& category,
                                         PreferenceAttribute::kind kind, bool editable,
                                         AttributeType::Type type);
    Attribute* CreateNameAttribute(std::string const& name, std::string const& category);
    Attribute* CreatePrototypeAttribute(std::string const& name, std::string const& category);
    Attribute* CreateParentAttribute(std::string const& name, std::string const& category);
    Attribute* CreateTextAttribute(std::string const& name, std::string const& category);
    Attribute* CreateShadowAttribute(std::string const& name, std::string const& category, bool editable,
                                     AttributeType::Type type);
    Attribute* CreateRenamedAndDeprecatedAttribute(std::string const& name, std::string const& category,
                                                   bool editable, AttributeType::Type type,
                                                   Attribute* target);

private:
    void MakeRoot();
    // The common rule of the creators: an existing definition in the category's subtree is
    // answered as it is; one elsewhere is a conflict.
    template <typename Make>
    Attribute* Create(std::string const& name, Attribute* category, Make make);
    // Makes a definition, which files itself under the category, with the tree held.
    template <typename Make>
    Attribute* File(Make make, Attribute* category) {
        std::unique_lock tree(treeLock_);
        return make(category);
    }
    // Finds the common definitions again and publishes them.
    CommonAttributes const& FindCommon() const;
    // Moves the names epoch on to a value no registry has had; the caller holds the map's lock
    // exclusively.
    void NamesChanged() {
        namesEpoch_.store(sEpochs.fetch_add(1, std::memory_order_relaxed) + 1, std::memory_order_release);
    }
    static inline std::atomic<std::uint64_t> sEpochs{0};

    std::unique_ptr<Attribute> root_;
    Attribute* placeholder_ = nullptr;
    // The category tree is walked on every thread (listings, new notes on the work queue) and
    // relinked on the main thread: held shared by walks, exclusively by filing and sorting.
    // Never held while taking mapLock_ exclusively.
    mutable std::shared_mutex treeLock_;
    // Lookups come from every thread; the map changes on the main thread.
    mutable std::shared_mutex mapLock_;
    absl::flat_hash_map<std::string, Attribute*> names_;
    // Moves on with every change of names_.
    std::atomic<std::uint64_t> namesEpoch_{0};
    // The latest common definitions. Every set found is kept with the registry, so a reader
    // that loaded an older one never sees it freed; a set is found only after names change.
    mutable std::atomic<CommonAttributes const*> common_{nullptr};
    mutable std::mutex commonLock_;
    mutable std::vector<std::unique_ptr<CommonAttributes const>> commonFound_;
    // The definitions that give new notes a value, as of the definitions epoch they were
    // gathered at.
    using Fillers = absl::InlinedVector<Attribute*, 16>;
    std::mutex fillersLock_;
    Fillers fillers_;
    std::uint64_t fillersEpoch_ = ~std::uint64_t{0};
};

}  // namespace weft
