// A note's typed reads and writes beyond the basic ones, and the writing of its own values.
#include <absl/container/inlined_vector.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SRect.h"
#include "foundation/xml/XMLWriter.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeNumbers.h"
#include "model/document/ActionContext.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeActions.h"
#include "model/web/NetworkRefresh.h"

namespace weft {

using namespace std::string_view_literals;

unsigned long Node::GetUnsignedLong(std::string const& name) const {
    ValueRef value = Get(name);
    return value ? value->AsUnsignedLong() : 0;
}

std::string Node::GetShortString(std::string const& name) const {
    ValueRef value = Get(name);
    return value ? value->AsShortString() : std::string();
}

std::string Node::GetFormattedString(std::string const& name, std::string const& format) const {
    ValueRef value = Get(name);
    return value ? value->AsFormattedString(format) : std::string();
}

std::shared_ptr<Action> Node::GetAction(std::string const& name) const {
    Hypertext* document = GetHypertext();
    if (document == nullptr || document->CurrentContext()->Inhibited()) return nullptr;
    ValueRef value = Get(name);
    return value ? value->AsAgentAction(document) : nullptr;
}

std::string Node::EvaluateActionFor(std::string const& name, Node const* note) const {
    ValueRef value = Get(name);
    return value ? value->EvaluateFor(note) : std::string();
}

void Node::ToggleBoolean(std::string const& name) {
    SetBoolean(name, !GetBoolean(name));
}

void Node::SetColor(std::string const& name, PColor const& colour) {
    Set(name, Value::ForColor(colour));
}

void Node::CloneValue(std::string const& name, Node const* other) {
    if (other == nullptr) return;
    if (ValueRef value = other->Get(name)) Set(name, ValueRef::Adopt(value->Clone()));
}

// The other note's values are taken under its lock and set here outside it, so the two
// notes' locks are never held together.
void Node::CopyAttributesFrom(Node const* other) {
    if (other == nullptr || other == this) return;
    PropertyList values;
    {
        std::lock_guard guard(other->Lock());
        for (auto const& [attribute, value] : other->Properties().Entries()) values.Put(attribute, value);
    }
    values.CopyAttributesTo(this);
}

void Node::HasBeenModified() {
    Set("Modified", Value::ForToday());
    if (Hypertext* document = GetHypertext()) document->SetModified(true);
}

bool Node::Do(bool force) {
    NetworkRefresh::Run(this, force);
    NodeActions(this).RunSmartAdornments();
    return false;
}

bool Node::ReadOnly() const {
    return !CanEdit() || GetBoolean("ReadOnly");
}

std::string Node::DefaultName() const {
    Attribute const* attribute = GetAttribute("Name");
    return attribute != nullptr ? attribute->GetDefaultValueAsString(this) : std::string();
}

Attribute const* Node::SortAttribute() const {
    return GetAttribute(GetString("Sort"));
}

SRect Node::GetWindowPosition() const {
    ValueRef value = Get("WindowPlace");
    return value ? value->AsRect() : SRect();
}

void Node::SetWindowPosition(SRect const& place) {
    Set("WindowPlace", Value::ForRectangle(place));
}

void Node::WriteProperties(XMLWriter& writer) const {
    std::string elements;
    AppendProperties(elements);
    writer.OutputStream().write(elements.data(), static_cast<std::streamsize>(elements.size()));
}

// Most notes have no prototype and are written under their lock straight from their values.
// Otherwise whether a value needs writing may depend on the prototype's, whose lock must not be
// taken under this one, so the values are counted under this note's lock and written after it
// is let go.
void Node::AppendProperties(std::string& out) const {
    std::shared_lock structure = ReadStructure();
    PropertyList::EntryList entries;
    {
        std::lock_guard guard(Lock());
        if (Properties().AppendHeld(out, this)) return;
        entries = Properties().Entries();
    }
    PropertyList::Append(out, this, entries);
}

namespace {

void AppendElement(std::string& out, Attribute const& attribute, Value const& value) {
    // A definition's name holds only letters, digits and underscores: nothing to escape.
    out += R"(<attribute name=")"sv;
    out += attribute.Name();
    out += R"(" >)"sv;
    value.AppendEscapedXML(out);
    out += "</attribute>\n"sv;
}

}  // namespace

void PropertyList::Append(std::string& out, Node const* note, std::span<Entry const> entries) {
    for (auto const& [attribute, value] : entries)
        if (attribute->NeedToWrite(note, attribute, value.get())) AppendElement(out, *attribute, *value);
}

// Counting each value would be a locked operation apiece, each waiting for its value's memory
// alone; read under the lock, the values are fetched side by side, all asked for at once.
bool PropertyList::AppendHeld(std::string& out, Node const* note) const {
    if (note->GetPrototype() != nullptr) return false;
    for (std::uint32_t i = 0; i < size_; ++i) __builtin_prefetch(Values()[i].get());
    absl::InlinedVector<std::pair<Attribute const*, Value const*>, 12> written;
    for (std::uint32_t i = 0; i < size_; ++i) {
        Attribute const* attribute = AttributeNumbers::At(Numbers()[i]);
        Value const* value = Values()[i].get();
        std::optional<bool> const need = attribute->NeedToWriteAlone(note, value);
        if (!need) return false;
        if (*need) written.emplace_back(attribute, value);
    }
    std::sort(written.begin(), written.end(),
              [](auto const& a, auto const& b) { return AttributeComparator()(a.first, b.first); });
    for (auto const& [attribute, value] : written) AppendElement(out, *attribute, *value);
    return true;
}

}  // namespace weft
