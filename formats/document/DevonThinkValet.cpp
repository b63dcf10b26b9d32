/*
 * Builds an XML property list as text, one dictionary per note. PropertyList writes the frame and
 * joins what PropertiesOf returns for each note, while the small helpers above them write single
 * entries with the indentation of a dictionary's contents. Text is escaped on its way in, and rich
 * text goes in as Base64.
 */
#include "formats/document/DevonThinkValet.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <sstream>

#include "foundation/data/Base64.h"
#include "foundation/time/STime.h"
#include "foundation/xml/XMLWriter.h"
#include "model/expressions/ArgList.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"
#include "platform/Log.h"

namespace weft {
namespace {

void PutString(std::ostream& out, char const* key, std::string const& text) {
    out << "\t\t<key>" << key << "</key>\n\t\t<string>" << XMLWriter::ToXML(text, true) << "</string>\n";
}

void PutData(std::ostream& out, char const* key, std::string const& bytes) {
    std::string encoded = Base64::Encode(bytes);
    // Line breaks in the encoded text are dropped, so the data element stays on one line.
    std::erase_if(encoded, [](char c) { return c == '\r' || c == '\n'; });
    out << "\t\t<key>" << key << "</key>\n\t\t<data>" << encoded << "</data>\n";
}

// Property-list dates are in UTC with a "Z".
std::string PlistDate(STime const& date) {
    std::time_t const seconds = static_cast<std::time_t>(date.SecondsSince1970());
    std::tm parts{};
    // The reentrant form fills a local struct, so threads do not share a result buffer.
    gmtime_r(&seconds, &parts);
    // A date such as 2024-03-05T07:08:09Z takes 20 characters and the terminating null.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

}  // namespace

std::string DevonThinkValet::Flavor() {
    return "org.weftwander.metadata";
}

std::optional<std::string> DevonThinkValet::PropertyList() const {
    // One note that throws discards the whole list, so a caller gets a complete list or none;
    // Clipping::Copy then leaves this type off the item and keeps the other two.
    try {
        std::string list =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\">\n<array>\n";
        for (Node const* note : notes_) list += PropertiesOf(note);
        list += "</array>\n</plist>\n";
        return list;
    } catch (std::exception const&) {
        platform::Log(platform::LogLevel::Warning, "DevonThinkValet error");
        return std::nullopt;
    }
}

std::string DevonThinkValet::PropertiesOf(Node const* note) const {
    std::ostringstream out;
    NodeText const text(note);
    out << "\t<dict>\n";
    PutString(out, "Name", note->DisplayName());
    out << "\t\t<key>Tags</key>\n\t\t<array>\n";
    // Tags are stored as one string parted by semicolons: "red;blue" becomes two string elements
    // in the array.
    ArgList const tags(note->GetString("Tags"), ';');
    tags.Apply([&out](std::string const& tag) {
        out << "\t\t\t<string>" << XMLWriter::ToXML(tag, true) << "</string>\n";
    });
    out << "\t\t</array>\n";
    // A note never created has no date to give: the entry is left out.
    if (STime const created = note->GetDate("Created"); !created.IsNever())
        out << "\t\t<key>Created</key>\n\t\t<date>" << PlistDate(created) << "</date>\n";
    PutString(out, "Text", note->GetString("Text"));
    // Rich text entries appear only when the note has them, whereas Text and URL are written even
    // when empty.
    if (text.HasRTF()) PutData(out, "RTF", text.GetRTF());
    if (text.HasRTFD()) PutData(out, "RTFD", text.GetRTFD());
    PutString(out, "URL", note->GetString("NoteURL"));
    out << "\t</dict>\n";
    return out.str();
}

}  // namespace weft
