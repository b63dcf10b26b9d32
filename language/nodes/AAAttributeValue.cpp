/*
 * Reads an attribute of a note through a name and a path fixed when the node is made. Value finds
 * the target note, resolves the name there and reads the text, while GetDate takes the same route
 * but answers the time itself. IsValid and ResultType resolve the name for the note they are given
 * and do not follow the path.
 */
#include "language/nodes/AAAttributeValue.h"

#include "model/attributes/AttributeInfo.h"
#include "model/attributes/AttributeType.h"
#include "model/nodes/Node.h"
#include "model/nodes/NoteHold.h"
#include "model/reading/HTPath.h"

namespace weft {

namespace {

// Takes off one leading "$" and one trailing ";", so "$Color;" gives "Color".
std::string NameOf(std::string name) {
    if (!name.empty() && name.front() == '$') name.erase(0, 1);
    if (!name.empty() && name.back() == ';') name.pop_back();
    return name;
}

// The note's text of the definition, looked at under one hold of the note's lock where a look
// tells it, so a default shared by every note is not counted for each.
std::string TextOf(Attribute const& attribute, Node const* note) {
    // Declared outside the block so that whatever Look stores here lives until AsString has run.
    // The hold ends before either text is made.
    ValueRef own;
    Value const* looked = nullptr;
    {
        NoteHold hold(note);
        looked = attribute.Look(hold, own);
    }
    return looked != nullptr ? looked->AsString() : note->GetString(&attribute);
}

}  // namespace

// The name comes from Token() because the parameter has already been moved from. The header must
// keep name_ declared ahead of readsOriginal_ and attribute_, whose initialisers read it.
AAAttributeValue::AAAttributeValue(std::string token, std::string path)
    : AAValue(std::move(token)), path_(std::move(path)), name_(NameOf(Token())) {}

Node const* AAAttributeValue::Target(Node const* note, MatchList const& matches) const {
    if (note == nullptr || path_.empty()) return note;
    return HTPath(path_).Get(note, matches);
}

std::string AAAttributeValue::Value(Node const* note, MatchList& matches) {
    Node const* target = Target(note, matches);
    if (target == nullptr) return {};
    Attribute const* attribute = attribute_.For(target);
    if (attribute == nullptr) return '$' + name_;
    if (readsOriginal_) target = target->GetOriginal();
    std::string text = TextOf(*attribute, target);
    // The target supplies the stored text, but the date is read with the context note, which
    // differs from the target when there is a path.
    if (attribute->GetType() == AttributeType::kDate)
        return STime::For(text, const_cast<Node*>(note)).AsShortString();
    return text;
}

Attribute const* AAAttributeValue::TextDefinition(Node const* note) const {
    if (!path_.empty() || readsOriginal_) return nullptr;
    Attribute const* attribute = attribute_.For(note);
    return attribute != nullptr && attribute->GetType() != AttributeType::kDate ? attribute : nullptr;
}

bool AAAttributeValue::IsValid(Node const* note) const {
    if (attribute_.For(note) != nullptr) return true;
    SetError("No attribute named $" + name_);
    return false;
}

STime AAAttributeValue::GetDate(Node const* note, MatchList& matches) {
    Node const* target = Target(note, matches);
    Attribute const* attribute = attribute_.For(target);
    if (attribute == nullptr) return STime::Never();
    ValueRef value = target->Get(attribute);
    // A note with no value for the attribute gives the same answer as an unknown name.
    return value ? value->AsTime() : STime::Never();
}

int AAAttributeValue::ResultType(Node const* note, MatchList&) const {
    if (note == nullptr) return kAnyType;
    // A name that does not resolve for the note is still looked up by name below.
    if (Attribute const* attribute = attribute_.For(note)) return attribute->GetType();
    return AttributeInfo(note).GetAttributeType(name_);
}

}  // namespace weft
