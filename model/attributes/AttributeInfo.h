#pragma once

#include <string>
#include <vector>

#include "model/attributes/AttributeType.h"
#include "model/attributes/PreferenceAttribute.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/NodeFacade.h"

namespace weft {

class Attribute;
class Props;
class SMenu;
class Stamp;
class StampList;

// The light facade through which other parts reach a document's attribute definitions: the
// document side finds the registry, the note side is the note it stands on. Made on the stack
// for one operation; without a document it works on a shared empty registry.
class AttributeInfo : public HypertextFacade, public NodeFacade {
public:
    // Stands on the document's root note.
    explicit AttributeInfo(Hypertext* document);
    // Stands on the note, in its document.
    explicit AttributeInfo(Node const* note);
    explicit AttributeInfo(NodeFacade const& facade);

    // The registry of every facade without a document; it holds the root and placeholder only.
    static Props& NoAttributes();

    // Both sides answer these as the document side does.
    Node* Root() const override;
    bool Valid() const override { return HypertextFacade::Valid(); }
    bool Invalid() const override { return !Valid(); }
    DocumentSettings const* GetPreferences() const override { return NodeFacade::GetPreferences(); }
    void OnAgentQueue(std::function<void()> block) const override {
        HypertextFacade::OnAgentQueue(std::move(block));
    }
    void WithAgentsSuspended(std::function<void()> const& block) const override {
        HypertextFacade::WithAgentsSuspended(block);
    }
    using HypertextFacade::GetHypertext;

    virtual Props* AttributeStorage() const;

    // The document's stamps; the shared empty list without a document.
    virtual StampList& GetStamps() const;
    // Replaces the document's stamps with a copy of the list and announces the change.
    virtual void SetStamps(StampList const& stamps) const;
    // A copy of the first stamp of that name; an empty stamp when there is none.
    virtual Stamp GetStamp(std::string const& name) const;
    // Tells the document object, which rebuilds its stamp menus.
    virtual void StampsHaveChanged() const;

    virtual Attribute* GetAttribute(std::string const& name) const;
    virtual Attribute* GetNameAttribute() const { return GetAttribute("Name"); }
    virtual std::string GetCategoryFor(std::string const& name) const;
    virtual int GetCount() const;
    virtual std::vector<std::string> Categories() const;
    virtual std::vector<std::string> AttributesFor(std::string const& category) const;
    virtual std::vector<std::string> AttributesStartingWith(std::string const& prefix) const;
    virtual bool HasUserAttributes() const;
    virtual void BuildAttributeMenu(SMenu& menu, std::string const& category) const;
    virtual void BuildSortMenu(SMenu& menu, bool editableOnly) const;
    virtual void BuildDateMenu(SMenu& menu, std::string const& selected) const;
    virtual void AddAttributesToMenu(SMenu& menu, bool editableOnly) const;
    // The stored form of the default as seen from the root note; empty for an unknown name.
    virtual std::string GetDefaultValueOf(std::string const& name) const;
    virtual bool GetDefaultBooleanValueOf(std::string const& name) const;
    virtual std::string SuggestedValues(std::string const& name) const;
    virtual void SetSuggestedValues(std::string const& name, std::string const& text) const;
    virtual bool SetDefault(std::string const& name, std::string const& text) const;
    virtual void NormalizeSet(Attribute const* attribute) const;
    virtual bool HasAttribute(std::string const& name) const;
    virtual Attribute* RemoveAttribute(Attribute* attribute) const;
    virtual Attribute* AddAttribute(Attribute* attribute) const;
    // Renames in the registry, then in every note's key-attribute list; answers whether the
    // registry took the new name.
    virtual bool RenameAttribute(Attribute* attribute, std::string const& name) const;
    virtual void BuildCategoriesMenu(SMenu& menu) const;
    virtual void BuildMenu(SMenu& menu, std::string const& category) const;
    virtual bool AttributeIsEditable(std::string const& name) const;
    virtual bool AttributeIsReadOnly(std::string const& name) const { return !AttributeIsEditable(name); }
    virtual bool IsColorAttribute(std::string const& name) const;
    virtual bool IsBooleanAttribute(std::string const& name) const;
    virtual bool IsStringAttribute(std::string const& name) const;
    virtual bool IsNumberAttribute(std::string const& name) const;
    virtual bool IsDateAttribute(std::string const& name) const;
    virtual bool IsSetAttribute(std::string const& name) const;
    virtual bool IsListAttribute(std::string const& name) const;
    virtual bool IsIntervalAttribute(std::string const& name) const;
    virtual std::string CategoryForAttribute(std::string const& name) const;
    // Moves old to the end of the note's "KeyAttributes" list under the new name.
    virtual void RenameKeyAttribute(std::string const& oldName, std::string const& newName) const;
    virtual int GetAttributeType(std::string const& name) const;
    // Marks the attribute as not inherited (a setter).
    virtual void AttributeCannotInherit(std::string const& name) const;
    // Has the document number its notes in outline order afresh.
    virtual void UpdateOutlineOrder() const;

    Attribute* CreateBasicAttribute(std::string const& name, std::string const& category, bool editable,
                                    AttributeType::Type type) const;
    Attribute* CreatePreferenceAttribute(std::string const& name, std::string const& category,
                                         PreferenceAttribute::kind kind, bool editable,
                                         AttributeType::Type type) const;
};

}  // namespace weft
