#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/graphics/PColor.h"
#include "foundation/time/STime.h"
#include "model/nodes/NodeID.h"
#include "model/collections/NodeVector.h"
#include "model/values/Value.h"

namespace weft {

class Attribute;
class ChangeHolder;
class DocumentSettings;
class Hypertext;
class LAction;
class Node;

// The light object through which the rest of the system reads and changes one note, made on
// the stack for one operation. It never holds null: a missing note is the null note, for
// which reads answer fixed defaults and writes do nothing.
class NodeFacade {
public:
    explicit NodeFacade(Node const* note);
    NodeFacade(NodeFacade const& other) = default;
    NodeFacade& operator=(NodeFacade const& other) = default;
    virtual ~NodeFacade() = default;

    virtual Hypertext* GetHypertext() const;
    // The document's settings; none for an invalid note.
    virtual DocumentSettings const* GetPreferences() const;
    virtual ChangeHolder* GetChangeHolder() const;
    virtual bool IsClosing() const;
    virtual NodeID GetID() const;
    virtual bool operator==(NodeFacade const& other) const { return note_ == other.note_; }
    virtual std::string GetString(std::string const& name) const;
    virtual std::string GetString(Attribute const* attribute) const;
    virtual long GetLong(std::string const& name) const;
    virtual unsigned long GetUnsignedLong(std::string const& name) const;
    virtual bool GetBoolean(std::string const& name) const;
    virtual double GetDouble(std::string const& name) const;
    virtual PColor GetColor(std::string const& name) const;
    virtual STime GetDate(std::string const& name) const;
    virtual Node* Son() const;
    virtual Node* YoungestSon() const;
    // The last child before the first adornment among the children.
    virtual Node* YoungestSonNotAdornment() const;
    virtual Node* Father() const;
    virtual Node* Brother() const;
    virtual Node* ElderBrother() const;
    virtual Node* EldestBrother() const;
    virtual Node* Next() const;
    virtual Node* Sentinel() const;
    virtual Node* Root() const;
    virtual void Set(Attribute const* attribute, ValueRef value) const;
    virtual void Set(std::string const& name, std::string const& text) const;
    virtual void SetBoolean(std::string const& name, bool flag) const;
    virtual void SetString(std::string const& name, std::string const& text) const;
    virtual void SetDouble(std::string const& name, double number) const;
    virtual void SetLong(std::string const& name, long number) const;
    virtual void SetTime(std::string const& name, STime const& time) const;
    virtual void SetSet(std::string const& name, std::string const& text) const;
    virtual void ToggleBoolean(std::string const& name) const;
    virtual void Remove(std::string const& name) const;
    virtual Node* GetPrototype() const;
    virtual void SetPrototype(Node* prototype) const;
    virtual Node* GetRoot() const;
    virtual Node* GetOriginal() const;
    virtual STime Modified() const { return GetDate("Modified"); }
    virtual std::string Name() const;
    virtual void Renamed() const;
    virtual std::string DisplayName() const;
    virtual void Changed(std::uint64_t bits) const;
    virtual void Changed(Attribute const* attribute) const;
    virtual bool HasChildren() const { return Son() != nullptr; }
    virtual int ChildCount() const;
    virtual int DescendantCount() const;
    virtual void DocumentHasChanged() const;
    // Hands the action to the note's document, which performs it once and deletes it.
    virtual void PostAction(std::unique_ptr<LAction> action) const;
    virtual bool Invalid() const { return !Valid(); }
    virtual bool Valid() const;
    virtual void ApplyToChildren(std::function<void(Node*)> const& callback) const;
    virtual bool AnyChild(std::function<bool(Node*)> const& predicate) const;
    virtual Node* First(std::function<bool(Node*)> const& predicate) const;
    // The note itself, then each descendant in document order.
    virtual void EnumerateWithSelf(std::function<void(Node*)> const& callback) const;
    // Each descendant in document order.
    virtual void Enumerate(std::function<void(Node*)> const& callback) const;
    // The descendants of the original note for which the predicate holds.
    virtual NodeVector Collect(std::function<bool(Node const*)> const& predicate) const;
    virtual void OnAgentQueue(std::function<void()> block) const;
    virtual bool OnMainQueueWithTimeout(double seconds, std::function<void()> block) const;
    virtual void WithAgentsSuspended(std::function<void()> const& block) const;
    virtual bool IsAgent() const;
    virtual bool IsAlias() const;
    virtual bool IsContainer() const;
    virtual bool IsAdornment() const;
    virtual bool IsSmartAdornment() const;
    virtual bool IsSeparator() const;
    virtual bool IsTemplate() const;
    virtual bool IsRoot() const;
    virtual bool IsTopLevel() const;
    virtual bool IsHidden() const;
    virtual bool CanBeAliased() const;
    virtual bool IsDescendedFrom(Node const* ancestor) const;
    virtual bool CanReceiveChildren() const;
    virtual bool IsSticky() const;
    virtual Node* NextAdornment() const;
    virtual Node* NextSiblingNotAdornment() const;
    virtual Node* PreviousAdornment() const;

    Node* GetNode() const { return const_cast<Node*>(note_); }

private:
    Node const* note_;
};

}  // namespace weft
