#include "views/framework/PassAttribute.h"

#include <typeinfo>

#include "model/attributes/BasicAttribute.h"
#include "model/nodes/Node.h"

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

bool PassAttribute::Boolean(Node const* note) const {
    if (Value const* shown = Everywhere()) return shown->AsBoolean();
    ValueRef const value = note->Get(attribute_);
    return value && value->AsBoolean();
}

double PassAttribute::Number(Node const* note) const {
    if (Value const* shown = Everywhere()) return shown->AsDouble();
    ValueRef const value = note->Get(attribute_);
    return value ? value->AsDouble() : 0;
}

STime PassAttribute::Date(Node const* note) const {
    if (Value const* shown = Everywhere()) return shown->AsTime();
    ValueRef const value = note->Get(attribute_);
    return value ? value->AsTime() : STime::Never();
}

}  // namespace weft
