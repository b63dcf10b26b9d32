#pragma once

#include <set>
#include <string>

#include "foundation/xml/XMLReader.h"

namespace weft {

class Node;

// Reads an OPML outline into notes under a target note, one per outline element, nested as the
// outlines are. Attributes the reader does not know become user attributes of the notes.
class OPMLReader : public XMLReader {
public:
    explicit OPMLReader(Node* target) : target_(target) {}

    bool Finish() override;

    virtual void DoBody(XMLItem* body);
    // Makes the note for one outline and its children; returns the note made.
    virtual Node* DoOutline(XMLItem* outline, Node* parent, Node* elder);
    // The text up to the first "&#10;".
    virtual std::string MakeName(std::string const& text) const;
    // Numeric character references turned into their characters.
    virtual std::string MakeText(std::string const& text) const;
    virtual void SetURL(Node* note, std::string const& url);
    // Line feeds become carriage returns.
    virtual void SetText(Node* note, std::string const& text) const;
    virtual void Prescan(XMLItem* outline);
    virtual void MakeUserAttributes();
    virtual void MakeUserAttribute(std::string const& name);
    virtual void ImportUserAttributes(Node* note, XMLItem* outline) const;

private:
    Node* DoOutline(XMLItem* outline, Node* parent, Node* elder, int depth);

    Node* target_;
    bool urlSet_ = false;
    std::set<std::string> userNames_;
    bool tooDeep_ = false;
};

}  // namespace weft
