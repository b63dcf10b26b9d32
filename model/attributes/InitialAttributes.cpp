/*
 * Supplies the steps from which a document's attribute registry is built. Each creator passes its
 * result through Made, which makes it the current attribute, and the modifiers that follow change
 * that attribute. A subclass must set props_ before it calls a creator, since it starts out null.
 * The colour and link type files are read straight into the document, and their failures are
 * swallowed.
 */
#include "model/attributes/InitialAttributes.h"

#include "foundation/files/SFile.h"
#include "model/attributes/Props.h"
#include "model/attributes/VeskaColorReader.h"
#include "model/attributes/VeskaLinkTypeReader.h"
#include "model/document/Hypertext.h"

namespace weft {

void InitialAttributes::Inspectable(Attribute* attribute) const {
    if (attribute == nullptr || !attribute->IsValid()) return;
    attribute->AlsoChanges(0x1);
    attribute->AlsoChanges(0x1000);
}

// A file that cannot be read leaves the table as the reader left it; the build goes on.
void InitialAttributes::ReadColors() {
    try {
        SFile file = SFile::ColorSchemeFolder(ColorScheme());
        // The config file is tried only when the scheme is absent; a scheme that exists but fails
        // to parse does not fall back to it.
        if (!file.Exists()) file = SFile::ConfigFile("colors.xml");
        VeskaColorReader reader(GetHypertext());
        reader.Parse(file);
    } catch (...) {
    }
}

void InitialAttributes::ReadLinkTypes() {
    // There is no check that the file exists; whatever a missing or broken file throws ends in the
    // catch below.
    try {
        SFile file = SFile::ConfigFile("linkTypes.xml");
        VeskaLinkTypeReader reader(GetHypertext());
        reader.Parse(file);
    } catch (...) {
    }
}

Attribute* InitialAttributes::BasicAttribute(std::string const& name, std::string const& group, bool editable,
                                             AttributeType::Type type) {
    return Made(props_->CreateBasicAttribute(name, group, editable, type));
}

Attribute* InitialAttributes::BasicAttribute(std::string const& name) {
    return Made(props_->CreateBasicAttribute(name));
}

Attribute* InitialAttributes::Made(Attribute* attribute) {
    // A null is stored too. Otherwise the modifiers meant for a refused attribute would change the
    // one made before it.
    current_ = attribute;
    return attribute;
}

void InitialAttributes::Invisible() {
    if (current_ != nullptr) current_->VisibleInEditor(false);
}

void InitialAttributes::CannotInherit() {
    if (current_ != nullptr) current_->CanInherit(false);
}

void InitialAttributes::DefaultToTrue() {
    DefaultTo(Value::ForBoolean(true));
}

void InitialAttributes::DefaultToFalse() {
    DefaultTo(Value::ForBoolean(false));
}

void InitialAttributes::DefaultToInt(int number) {
    DefaultTo(Value::ForInt(number));
}

void InitialAttributes::DefaultToText(std::string const& text) {
    // The text overload of SetDefault is used, unlike DefaultToUntypedText, which makes a value
    // from the text first and hands that over.
    if (current_ != nullptr) current_->SetDefault(text);
}

void InitialAttributes::DefaultToUntypedText(std::string const& text) {
    DefaultTo(Value::Create(text));
}

void InitialAttributes::DefaultTo(ValueRef value) {
    if (current_ != nullptr) current_->SetDefault(std::move(value));
}

void InitialAttributes::Inspectable() {
    Inspectable(current_);
}

void InitialAttributes::Changes(std::uint64_t bits) {
    if (current_ != nullptr) current_->Changes(bits);
}

void InitialAttributes::AlsoChanges(std::uint64_t bits) {
    if (current_ != nullptr) current_->AlsoChanges(bits);
}

}  // namespace weft
