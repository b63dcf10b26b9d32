/*
 * Computes attribute values from a note's place in the tree, its text, prototype and links, and
 * turns writes to some of them into changes of the note itself. Names, prototypes and link counts
 * are read through GetOriginal(), so an alias reports what its original has. Path and display name
 * keep the last value they gave in a member used for all notes, which a lock guards. The note URL
 * comes from one installed function, kept behind a lock of its own.
 */
#include "model/attributes/NoteBoundAttributes.h"

#include <mutex>
#include <vector>

#include "foundation/graphics/PColor.h"
#include "model/changes/ChangeBits.h"
#include "model/changes/StChanges.h"
#include "model/collections/NodeFinder.h"
#include "model/document/Hypertext.h"
#include "model/errors/ExportEligibility.h"
#include "model/links/Link.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeText.h"
#include "model/reading/HTPath.h"

namespace weft {

namespace {

// Gathers names from the note upward, then joins them in reverse, so c inside b inside a gives
// "/a/b/c". The root's name is left out, and the root itself gives an empty string.
std::string PathOf(Node const* note) {
    std::vector<std::string> names;
    for (Node const* n = note; n != nullptr && !n->IsRoot(); n = n->Father()) names.push_back(n->Name());
    std::string path;
    for (auto name = names.rbegin(); name != names.rend(); ++name) path += "/" + *name;
    return path;
}

}  // namespace

ValueRef PathAttribute::ValueFor(Node const* note) const {
    if (note == nullptr) return Value::ForString(std::string());
    std::string path = PathOf(note);
    // The path is built before locking, so the lock covers just the comparison and the swap.
    // Reading a note with a different path replaces the held value and passes the old one to
    // DeleteValue.
    std::lock_guard guard(heldLock_);
    if (held_ && held_->AsString() == path) return held_;
    ValueRef previous = std::move(held_);
    held_ = Value::ForString(path);
    if (previous) note->DeleteValue(std::move(previous));
    return held_;
}

ValueRef AliasAttribute::ValueFor(Node const* note) const {
    return Value::ForBoolean(note && note->IsAlias());
}

ValueRef AdornmentAttribute::ValueFor(Node const* note) const {
    return Value::ForBoolean(note && note->IsAdornment());
}

ValueRef TimelineScaleColor2Attribute::ValueFor(Node const* note) const {
    if (note == nullptr) return Value::ForColor(PColor(0, 0, 0));
    ValueRef value = BasicAttribute::ValueFor(note);
    // A value other than the default wins; otherwise the note's map background stands in.
    if (value != GetTheDefaultValue()) return value;
    return note->Get("MapBackgroundColor");
}

// A prototype's text is taken over when a note takes the prototype, never inherited.
TextAttribute::TextAttribute(std::string const& name, Attribute* parent)
    : BasicAttribute(name, parent, true, kString) {
    CanInherit(false);
}

ValueRef TextAttribute::ValueFor(Node const* note) const {
    return Value::ForString(NodeText(note).GetText());
}

ValueRef TextAttribute::ImmediateValue(Node const* note) const {
    std::string text = NodeText(note).GetText();
    // Empty text counts as no value of the note's own, so nothing is reported here after Remove,
    // which stores "".
    return text.empty() ? ValueRef() : Value::ForString(text);
}

void TextAttribute::Set(Node* note, ValueRef value) const {
    NodeText(note).SetText(value ? value->AsString() : std::string());
}

void TextAttribute::Remove(Node* note) const {
    NodeText(note).SetText("");
}

ValueRef NameAttribute::ValueFor(Node const* note) const {
    return BasicAttribute::ValueFor(note ? note->GetOriginal() : nullptr);
}

void NameAttribute::Set(Node* note, ValueRef value) const {
    if (note == nullptr) return;
    BasicAttribute::Set(note->GetOriginal(), std::move(value));
    // Called after the store, so that it runs with the new name already in place.
    NodeFacade(note).Renamed();
}

void NameAttribute::Remove(Node* note) const {
    if (note == nullptr) return;
    BasicAttribute::Remove(note->GetOriginal());
    NodeFacade(note).Renamed();
}

ValueRef DisplayNameAttribute::ValueFor(Node const* note) const {
    if (note == nullptr) return Value::ForString(std::string());
    ValueRef name = Value::ForString(note->DisplayName());
    // Unlike the path, the held value is replaced on every read, even when the name is unchanged.
    // The returned copy is made before the guard unlocks.
    std::lock_guard guard(heldLock_);
    ValueRef previous = std::move(held_);
    held_ = std::move(name);
    if (previous) note->DeleteValue(std::move(previous));
    return held_;
}

ValueRef ExportPathAttribute::ValueFor(Node const* note) const {
    return Value::ForString(note != nullptr ? ExportEligibility::Installed().ExportPath(note)
                                            : std::string());
}

namespace {

std::mutex noteURLMakerLock;

// The static is built on first use, so SetMaker may run during static initialisation. Callers hold
// noteURLMakerLock while they use the reference.
NoteURLAttribute::Maker& NoteURLMaker() {
    static NoteURLAttribute::Maker maker;
    return maker;
}

}  // namespace

ValueRef NoteURLAttribute::ValueFor(Node const* note) const {
    NoteURLAttribute::Maker maker;
    {
        // Copied under the lock but called after its release, so a slow maker does not hold up
        // other readers. With no maker installed the value is an empty string.
        std::lock_guard lock(noteURLMakerLock);
        maker = NoteURLMaker();
    }
    return Value::ForString(note != nullptr && maker ? maker(note) : std::string());
}

void NoteURLAttribute::SetMaker(Maker maker) {
    std::lock_guard lock(noteURLMakerLock);
    NoteURLMaker() = std::move(maker);
}

ValueRef PrototypeAttribute::ValueFor(Node const* note) const {
    if (note == nullptr) return Value::ForString(std::string());
    // Held until the return, so the prototype and its name are read under one structure lock.
    std::shared_lock structure = note->ReadStructure();
    Node const* prototype = note->GetOriginal()->GetPrototype();
    return Value::ForString(prototype ? prototype->Name() : std::string());
}

void PrototypeAttribute::Set(Node* note, ValueRef value) const {
    if (note == nullptr || note->GetHypertext() == nullptr) return;
    std::string name = value ? value->AsString() : std::string();
    if (name.empty()) {
        note->SetPrototype(nullptr);
        return;
    }
    NodeFinder finder(note);
    Node* found = finder.FindPrototypeNamed(name);
    // Prototypes are preferred, and any other note of that name comes second. If that is missing
    // or hidden too, the current prototype stays.
    if (found == nullptr || found->IsHidden()) found = finder.FindNodeNamed(name);
    if (found == nullptr || found->IsHidden()) return;
    note->SetPrototype(found->GetOriginal());
}

void PrototypeAttribute::Remove(Node* note) const {
    if (note != nullptr) note->SetPrototype(nullptr);
}

ValueRef ParentAttribute::ValueFor(Node const* note) const {
    if (note == nullptr) return Value::ForString(std::string());
    std::shared_lock structure = note->ReadStructure();
    Node const* father = note->Father();
    if (father == nullptr) return Value::ForString(std::string());
    std::string path;
    // Each turn puts a name in front: for a note in b inside a, "b/", then "a/b/", and finally
    // "/a/b/". A note directly under the root gives "/".
    for (Node const* up = father; up != nullptr && !up->IsRoot(); up = up->Father())
        path = up->Name() + "/" + path;
    return Value::ForString("/" + path);
}

void ParentAttribute::Set(Node* note, ValueRef value) const {
    if (note == nullptr || note->GetHypertext() == nullptr) return;
    std::string path = value ? value->AsString() : std::string();
    Node* root = note->Root();
    Node* target = path.empty() ? root : HTPath(path).Create(root);
    // Refuses a move that changes nothing, or one that would put the note inside itself or its own
    // descendants and so close the tree into a loop.
    if (target == nullptr || target == note->Father() || target == note || target->IsDescendedFrom(note))
        return;
    // Each container from the target up to, but not including, the root must accept children; one
    // refusal leaves the note where it is.
    for (Node const* up = target; up != root; up = up->Father())
        if (!up->CanReceiveChildren()) return;
    StChanges batch(target);
    // The old father is fetched and marked before AddSon, while Father() still gives it.
    if (Node* father = note->Father()) father->Changed(ChangedChildren);
    target->AddSon(note);
    target->Changed(ChangedChildren);
}

void ParentAttribute::Remove(Node* note) const {
    if (note != nullptr && note->GetHypertext() != nullptr) note->Root()->AddSon(note);
}

long InboundLinksAttribute::DoGetValue(Node const* note) const {
    return static_cast<long>(
        NodeLinks(note->GetOriginal()).InboundLinks().OmitPrototypes().OmitHidden().size());
}

long OutboundLinksAttribute::DoGetValue(Node const* note) const {
    return static_cast<long>(
        NodeLinks(note->GetOriginal()).OutboundLinks().OmitPrototypes().OmitWebLinks().OmitHidden().size());
}

long WebLinksAttribute::DoGetValue(Node const* note) const {
    return static_cast<long>(NodeLinks(note->GetOriginal())
                                 .OutboundLinks()
                                 .Collect([](Link* link) { return link->IsWebLink(); })
                                 .size());
}

long TextLinksAttribute::DoGetValue(Node const* note) const {
    return static_cast<long>(NodeLinks(note->GetOriginal())
                                 .OutboundLinks()
                                 .Collect([](Link* link) { return link->IsTextLink(); })
                                 .size());
}

// The complement of the text links, so the two counts add up to all outbound links: 5 links with 2
// text links give 3. Prototype and hidden links are not filtered out here, as they are for
// OutboundLinks.
long PlainLinksAttribute::DoGetValue(Node const* note) const {
    return static_cast<long>(NodeLinks(note->GetOriginal())
                                 .OutboundLinks()
                                 .Collect([](Link* link) { return !link->IsTextLink(); })
                                 .size());
}

}  // namespace weft
