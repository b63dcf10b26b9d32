/*
 * Converts single settings between the variables that hold them and the text of a preferences
 * file. The items store only a pointer, so the variable must outlive its item. Numbers, colours
 * and versions are parsed from a stream in FromStream, while texts and folders take the element
 * text whole in FromXML and drop its leading space. Input that is empty or does not parse leaves
 * the variable as it was.
 */
#include "formats/settings/PreferenceItems.h"

#include <cmath>
#include <sstream>

namespace weft {

namespace {

// The element text less the space written before every value.
std::string WithoutLeadingCharacter(std::string const& text) {
    // substr(1) on an empty string would throw, so empty text is returned unchanged.
    return text.empty() ? text : text.substr(1);
}

// Truncated to a whole number and kept within 0 to 65535.
unsigned Component(double number) {
    // Written as a negated test so that NaN gives 0 too; both bounds are checked before the cast,
    // which is undefined for a double outside the range of unsigned.
    if (!(number > 0)) return 0;
    return number >= 65535 ? 65535 : static_cast<unsigned>(std::trunc(number));
}

}  // namespace

// A value text that is not a number leaves the setting as it was.
void PreferenceBooleanItem::FromStream(std::istream& in) {
    long number = 0;
    if (in >> number) *member_ = static_cast<std::uint8_t>(number & 0xFF);
}

void PreferenceBooleanItem::PutValue(std::ostream& out) {
    out << static_cast<int>(*member_);
}

void PreferencePColorItem::FromStream(std::istream& in) {
    double red = 0, green = 0, blue = 0;
    // All three parts must parse before the colour is touched, so a broken value never leaves a
    // mix of old and new.
    if (!(in >> red >> green >> blue)) return;
    *member_ = PColor::RGB(Component(red), Component(green), Component(blue));
}

void PreferencePColorItem::PutValue(std::ostream& out) {
    out << member_->Red() << " " << member_->Green() << " " << member_->Blue();
}

void PreferenceStringItem::PutValue(std::ostream& out) {
    out << Encode(*member_);
}

void PreferenceStringItem::FromXML(std::string const& text) {
    if (!text.empty()) *member_ = WithoutLeadingCharacter(text);
}

void PreferenceEditStringItem::FromXML(std::string const& text) {
    if (text.empty()) return;
    // The leading space is still in the line and counts towards the 1022, so at most 1021
    // characters reach the setting.
    std::string line = text.substr(0, text.find_first_of("\r\n"));
    PreferenceStringItem::FromXML(line.substr(0, 1022));
}

void PreferenceSliderItem::FromStream(std::istream& in) {
    long number = 0;
    if (in >> number) *member_ = static_cast<std::int16_t>(number);
}

void PreferenceSliderItem::PutValue(std::ostream& out) {
    out << *member_;
}

void PreferenceFloatSliderItem::FromStream(std::istream& in) {
    // The file uses a decimal point whatever the user's locale is.
    in.imbue(std::locale::classic());
    double number = 0;
    if (in >> number) *member_ = number;
}

void PreferenceFloatSliderItem::PutValue(std::ostream& out) {
    // A stream of its own leaves the locale and formatting of the caller's stream alone.
    std::ostringstream number;
    number.imbue(std::locale::classic());
    number << *member_;
    out << number.str();
}

void PreferenceFolderItem::PutValue(std::ostream& out) {
    out << Encode(member_->IsValid() ? member_->UnixPath() : "~/Desktop");
}

void PreferenceFolderItem::FromXML(std::string const& text) {
    if (!text.empty()) *member_ = SFile(WithoutLeadingCharacter(text));
}

void PreferenceVersionItem::FromStream(std::istream& in) {
    int major = 0, minor = 0, fix = 0;
    if (!(in >> major >> minor >> fix)) return;
    *member_ = Version(major > 15 ? 5 : major, minor, fix);
}

void PreferenceVersionItem::PutValue(std::ostream& out) {
    out << member_->Major() << " " << member_->Minor() << " " << member_->Fix();
}

}  // namespace weft
