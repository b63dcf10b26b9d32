/*
 * Picks an author and a publisher out of an XML reply. Read walks from the root to its first child
 * and returns an empty BookData if that is not "data"; TextOf trims what it finds and copies it,
 * so the result does not depend on the reader.
 */
#include "exchange/web/BookData.h"

#include "foundation/text/UnicodeString.h"
#include "foundation/xml/XMLReader.h"
#include "platform/Log.h"

namespace weft {

namespace {

// The element's text without surrounding white space; none when it is not UTF-8.
std::optional<std::string> TextOf(XMLItem const* element) {
    std::string_view text = element->Text();
    if (!IsUTF8(text)) return std::nullopt;
    std::size_t first = text.find_first_not_of(" \t\r\n");
    // An element of white space alone gives an empty text, which differs from no value at all.
    if (first == std::string_view::npos) return std::string();
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

}  // namespace

BookData BookData::Read(std::string const& reply) {
    BookData book;
    XMLReader reader;
    // A failed parse is only logged; the checks below deal with a missing root.
    if (!reader.Parse(reply)) platform::Log(platform::LogLevel::Info, "huh?");
    XMLItem const* root = reader.GetRoot();
    XMLItem const* data = root != nullptr ? root->Son() : nullptr;
    if (data == nullptr || !data->Is("data")) return book;
    if (XMLItem const* author = data->First("author_data"))
        if (XMLItem const* name = author->First("name")) book.authors = TextOf(name);
    if (XMLItem const* publisher = data->First("publisher_name")) book.publisher = TextOf(publisher);
    return book;
}

}  // namespace weft
