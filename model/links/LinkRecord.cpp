/*
 * Builds link records from nodes, an existing link or an XML element, and carries them through a
 * text form. operator<< and FromStream mirror each other field by field, as WriteEnd and ReadEnd
 * do for each end, so a change to one side needs the same change on the other. The text form
 * leaves out the class, style, colour and arrow type, and reading keeps those fields as they were.
 */
#include "model/links/LinkRecord.h"

#include <cctype>
#include <istream>
#include <ostream>

#include "foundation/xml/XMLItem.h"
#include "model/links/Link.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/collections/NodeFinder.h"

namespace weft {

namespace {

// Stands between an end's number and a creator that begins with a digit (or with itself),
// which would otherwise read as more of the number. Other creators follow the number directly,
// as they always have, so older text reads the same.
constexpr char kCreatorMark = '\x1f';

std::string DefaultPathname(Node const* source) {
    return source != nullptr ? NodeFinder(source).DefaultPathname() : std::string();
}

// With number 12 and creator 7ab, the bare text 127ab would read back as number 127, so the mark
// goes between. A creator that itself begins with the mark gets a second one, because ReadEnd
// drops one.
void WriteEnd(std::ostream& out, Node const* end) {
    std::string creator = end->Creator();
    out << end->GetWeftwanderID();
    if (!creator.empty() &&
        (std::isdigit(static_cast<unsigned char>(creator[0])) || creator[0] == kCreatorMark))
        out << kCreatorMark;
    out << creator << '\0';
}

// Fails only when the number or the creator cannot be read. Without a document the end becomes
// null and the read still succeeds, so success does not prove that the end was found.
bool ReadEnd(std::istream& in, Hypertext* document, Node*& end) {
    std::uint32_t number = 0;
    if (!(in >> number)) return false;
    if (in.peek() == kCreatorMark) in.get();
    std::string creator;
    if (!std::getline(in, creator, '\0')) return false;
    end = document != nullptr ? NodeFinder(document).Find(number, creator) : nullptr;
    return true;
}

}  // namespace

LinkRecord::LinkRecord(Node* source, int start, int length, SRect const& rect)
    : source(source), sourceStart(start), sourceLength(length), rect(rect), name(DefaultPathname(source)) {}

LinkRecord::LinkRecord(Node* source) : source(source), name(DefaultPathname(source)) {}

LinkRecord::LinkRecord(Node* source, Node* destination)
    : source(source), destination(destination), name(DefaultPathname(source)) {}

// Takes the link's own name, not the source's default path name as the other constructors do.
LinkRecord::LinkRecord(Link const* link)
    : source(link->Source()),
      destination(link->Dest()),
      sourceStart(link->GetSourceStart()),
      sourceLength(link->GetSourceLength()),
      destStart(link->GetDestStart()),
      destLength(link->GetDestLength()),
      rect(link->GetGraphicRect()),
      guard(link->Guard()),
      name(link->Name()),
      url(link->URL()),
      target(link->Target()),
      title(link->Title()),
      cssClass(link->GetCSSClass()),
      style(link->GetStyle()),
      color(link->GetColorString()),
      arrowType(link->ArrowType()) {}

LinkHolder* LinkRecord::GetLinkHolder() const {
    return source != nullptr ? source->GetHypertext() : nullptr;
}

// Decided by the destination once both ends are set; a record with a url but no destination is no
// web link.
bool LinkRecord::IsWebLink() const {
    return source != nullptr && destination != nullptr && destination->IsDestinationOfWebLink();
}

bool LinkRecord::IsTextLink() const {
    return source != nullptr && sourceStart >= 0 && sourceLength > 0;
}

LinkRecord LinkRecord::FromXML(XMLItem const* element) {
    LinkRecord record;
    record.name = std::string(element->Get("name"));
    record.sourceStart = element->GetLong("sstart");
    record.sourceLength = element->GetLong("slen");
    record.destStart = element->GetLong("dstart");
    record.destLength = element->GetLong("dlen");
    record.url = std::string(element->Get("URL"));
    record.title = std::string(element->Get("title"));
    record.target = std::string(element->Get("target"));
    record.cssClass = std::string(element->Get("class"));
    record.color = std::string(element->Get("color"));
    // The LinkStyle constructor translates legacy codes, so a stored 3 becomes 128 + 64 = 192,
    // bold and linear.
    record.style = LinkStyle(element->GetLong("style"));
    record.arrowType = element->GetLong("arrowtype");
    return record;
}

std::ostream& operator<<(std::ostream& out, LinkRecord const& record) {
    WriteEnd(out, record.source);
    WriteEnd(out, record.destination);
    for (std::string const* text : {&record.name, &record.guard, &record.url, &record.target, &record.title})
        out << *text << '\0';
    for (int number : {record.sourceStart, record.sourceLength, record.destStart, record.destLength})
        out << number << ' ';
    for (double edge : {record.rect.Left(), record.rect.Top(), record.rect.Right(), record.rect.Bottom()})
        out << edge << ' ';
    return out;
}

// Reads straight into the fields, so a failure part way leaves the earlier ones already changed;
// only the rectangle waits until all four edges are read.
bool LinkRecord::FromStream(std::istream& in, Hypertext* document) {
    if (!ReadEnd(in, document, source) || !ReadEnd(in, document, destination)) return false;
    for (std::string* text : {&name, &guard, &url, &target, &title})
        if (!std::getline(in, *text, '\0')) return false;
    if (!(in >> sourceStart >> sourceLength >> destStart >> destLength)) return false;
    double left = 0, top = 0, right = 0, bottom = 0;
    if (!(in >> left >> top >> right >> bottom)) return false;
    rect = SRect(left, top, right, bottom);
    // Takes the space written after the last edge, leaving the stream just past this record.
    in.get();
    return true;
}

}  // namespace weft
