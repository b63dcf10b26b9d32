#include "language/nodes/AAAttributeValue.h"

#include "model/attributes/AttributeInfo.h"
#include "model/attributes/AttributeType.h"
#include "model/nodes/HTPath.h"
#include "model/nodes/Node.h"

namespace weft {

namespace {

std::string NameOf(std::string name) {
    if (!name.empty() && name.front() == '$') name.erase(0, 1);
    if (!name.empty() && name.back() == ';') name.pop_back();
    return name;
}

}  // namespace

AAAttributeValue::AAAttributeValue(std::string token, std::string path)
    : AAValue(std::move(token)), path_(std::move(path)), name_(NameOf(Token())) {}

Node const* AAAttributeValue::Target(Node const* note, MatchList const& matches) const {
    if (note == nullptr || path_.empty()) return note;
    return HTPath(path_).Get(note, matches);
}

std::string AAAttributeValue::Value(Node const* note, MatchList& matches) {
    Node const* target = Target(note, matches);
    if (target == nullptr) return {};
    AttributeInfo attributes(target);
    if (!attributes.HasAttribute(name_)) return '$' + name_;
    if (name_ == "Name") target = target->GetOriginal();
    std::string text = target->GetString(name_);
    if (attributes.GetAttributeType(name_) == AttributeType::kDate)
        return STime::For(text, const_cast<Node*>(note)).AsShortString();
    return text;
}

bool AAAttributeValue::IsValid(Node const* note) const {
    if (AttributeInfo(note).HasAttribute(name_)) return true;
    SetError("No attribute named $" + name_);
    return false;
}

STime AAAttributeValue::GetDate(Node const* note, MatchList& matches) {
    Node const* target = Target(note, matches);
    if (target == nullptr || !AttributeInfo(target).HasAttribute(name_)) return STime::Never();
    return target->GetDate(name_);
}

int AAAttributeValue::ResultType(Node const* note, MatchList&) const {
    if (note == nullptr) return kAnyType;
    return AttributeInfo(note).GetAttributeType(name_);
}

}  // namespace weft
