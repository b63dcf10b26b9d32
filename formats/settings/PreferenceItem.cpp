#include "formats/settings/PreferenceItem.h"

#include <glib.h>

#include <memory>
#include <sstream>

namespace weft {

std::string PreferenceItem::ToXML() {
    std::ostringstream out;
    out << "<" << Name() << " > ";
    PutValue(out);
    out << "</" << Name() << ">\n";
    return out.str();
}

void PreferenceItem::FromXML(std::string const& text) {
    if (text.empty()) return;
    std::istringstream in(text);
    FromStream(in);
}

std::string PreferenceItem::Encode(std::string const& text) {
    std::string withoutNul;
    for (char c : text)
        if (c != '\0') withoutNul += c;
    std::unique_ptr<gchar, decltype(&g_free)> valid(
        g_utf8_make_valid(withoutNul.data(), static_cast<gssize>(withoutNul.size())), g_free);
    std::string encoded;
    for (char const* c = valid.get(); *c != '\0'; ++c) {
        switch (*c) {
            case '&':
                encoded += "&amp;";
                break;
            case '<':
                encoded += "&lt;";
                break;
            case '>':
                encoded += "&gt;";
                break;
            case '\r':
                encoded += "&#13;";  // a raw one would read back as a line feed
                break;
            case '\t':
            case '\n':
                encoded += *c;
                break;
            default:
                if (static_cast<unsigned char>(*c) >= 0x20) encoded += *c;
        }
    }
    return encoded;
}

}  // namespace weft
