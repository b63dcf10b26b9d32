/*
 * Frames a setting's value as an XML element, and hands element text back to the item as a stream.
 */
#include "formats/settings/PreferenceItem.h"

#include <glib.h>

#include <memory>
#include <sstream>

#include "foundation/xml/XMLWriter.h"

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
    // Null bytes go first, because XML cannot hold them.
    for (char c : text)
        if (c != '\0') withoutNul += c;
    // Repaired before escaping, so Escape receives valid UTF-8; the new string belongs to GLib's
    // allocator and is released with g_free.
    std::unique_ptr<gchar, decltype(&g_free)> valid(
        g_utf8_make_valid(withoutNul.data(), static_cast<gssize>(withoutNul.size())), g_free);
    return XMLWriter::Escape(valid.get(), XMLWriter::Escaping::kTextKeepingQuotes);
}

}  // namespace weft
