#include "views/framework/PassAttribute.h"

#include <cstdint>
#include <optional>
#include <typeinfo>

#include "model/attributes/BasicAttribute.h"
#include "model/nodes/Node.h"
#include "model/nodes/NoteHold.h"

namespace weft {

PassAttribute::PassAttribute(Node const* any, std::string const& name)
    : attribute_(any != nullptr ? any->GetAttribute(name) : nullptr),
      // A kind of its own finds its values otherwise than from the notes and the default.
      plain_(attribute_ != nullptr && typeid(*attribute_) == typeid(BasicAttribute)) {}

Value const* PassAttribute::Everywhere() const {
    // Asked at every note, so that a value given meanwhile is read from its note.
    if (!plain_ || attribute_->EverHeld()) return nullptr;
    return attribute_->LastingDefault(nullptr);
}

// The value is read under the hold, which keeps it, so it is not counted.
template <typename T>
T PassAttribute::Read(Node const* note, T (Value::*read)() const, T none) const {
    if (Value const* shown = Everywhere()) return (shown->*read)();
    if (plain_) {
        NoteHold const hold(note);
        if (Value const* shown = attribute_->Look(hold)) return (shown->*read)();
    }
    ValueRef const value = note->Get(attribute_);
    return value ? (value.get()->*read)() : none;
}

bool PassAttribute::Boolean(Node const* note) const {
    return Read(note, &Value::AsBoolean, false);
}

double PassAttribute::Number(Node const* note) const {
    return Read(note, &Value::AsDouble, 0.0);
}

STime PassAttribute::Date(Node const* note) const {
    return Read(note, &Value::AsTime, STime::Never());
}

void PassAttribute::Numbers(Node const* note, std::span<PassAttribute const* const> attributes,
                            std::span<double> numbers) {
    // Those the look cannot tell, read through their definitions once the hold is let go.
    std::uint64_t untold = 0;
    {
        std::optional<NoteHold> hold;
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            PassAttribute const& attribute = *attributes[i];
            Value const* shown = attribute.Everywhere();
            if (shown == nullptr && attribute.plain_) {
                if (!hold) hold.emplace(note);
                shown = attribute.attribute_->Look(*hold);
            }
            if (shown != nullptr)
                numbers[i] = shown->AsDouble();
            else
                untold |= std::uint64_t{1} << i;
        }
    }
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        if ((untold >> i & 1) == 0) continue;
        ValueRef const value = note->Get(attributes[i]->attribute_);
        numbers[i] = value ? value->AsDouble() : 0;
    }
}

}  // namespace weft
