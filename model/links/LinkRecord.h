#pragma once

#include <iosfwd>
#include <string>

#include "foundation/graphics/SRect.h"
#include "model/links/LinkStyle.h"

namespace weft {

class Hypertext;
class Link;
class LinkHolder;
class Node;
class XMLItem;

// The plain description of one link: made before the link exists, copied from one to clone
// it or undo its deletion, and read from a stored "link" element.
class LinkRecord {
public:
    // No ends, no anchors, the rectangle all -1, empty texts.
    LinkRecord() = default;
    // A text or picture link from source, of the document's default link type.
    LinkRecord(Node* source, int start, int length, SRect const& rect);
    explicit LinkRecord(Node* source);
    LinkRecord(Node* source, Node* destination);
    explicit LinkRecord(Link const* link);
    LinkRecord(LinkRecord const&) = default;
    LinkRecord& operator=(LinkRecord const&) = default;
    virtual ~LinkRecord() = default;

    // The source's document; none without a source.
    virtual LinkHolder* GetLinkHolder() const;
    virtual bool IsWebLink() const;
    virtual bool IsTextLink() const;
    // Reads the text form written by operator<<, finding the ends by identity in the document.
    virtual bool FromStream(std::istream& in, Hypertext* document);
    virtual Node* SourceNode() const { return source; }
    virtual Node* DestNode() const { return destination; }
    virtual void SetStyle(LinkStyle const& style) { this->style = style; }

    // The fields of a "link" element; the ends and the guard are the document reader's.
    static LinkRecord FromXML(XMLItem const* element);

    Node* source = nullptr;
    Node* destination = nullptr;
    int sourceStart = -1;
    int sourceLength = 0;
    int destStart = -1;
    int destLength = 0;
    SRect rect{-1, -1, -1, -1};
    std::string guard;
    std::string name;
    std::string url;
    std::string target;
    std::string title;
    std::string cssClass;
    LinkStyle style;
    std::string color;
    int arrowType = 0;
};

// The text form: each end's number and creator, the texts, the anchors and the rectangle,
// NUL bytes and spaces between. Both ends must be present.
std::ostream& operator<<(std::ostream& out, LinkRecord const& record);

}  // namespace weft
