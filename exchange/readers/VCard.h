#pragma once

#include <istream>
#include <map>
#include <string>
#include <vector>

#include "model/collections/NodeVector.h"

namespace weft {

class Node;

// A contact card in vCard text: a table from each property's whole left side, parameters
// included, to its value; it fills a note with the contact's name, addresses and numbers.
// Keywords compare without regard to case (the property's name is kept in capitals), folded
// lines are joined, text values are read with their escapes undone, and the text is decoded as
// its byte-order mark, its charset parameters or its bytes tell (ImportedText).
class VCard {
public:
    explicit VCard(std::string text);
    // The cards of a text that may hold several, each from its BEGIN line to its END line, as
    // UTF-8: what stands before the first card or between cards is left out.
    static std::vector<std::string> Cards(std::string const& text);
    // Fills the note from the text's first valid card, and a new note after it in its container
    // from each further one; answers the notes filled, none when no card is valid.
    static NodeVector ImportAll(std::string const& text, Node* note);
    virtual ~VCard() = default;
    VCard(VCard const&) = delete;
    VCard& operator=(VCard const&) = delete;

    virtual std::string FullName() const;
    // Fills the note; nothing for a null note or a card that is not valid.
    virtual void For(Node* note) const;
    virtual bool IsValid() const;
    virtual std::string EMail() const;
    virtual std::string Org() const;
    virtual std::string Telephone() const;
    virtual std::string HomeTelephone() const;
    virtual std::string Address() const;
    virtual std::string AIM() const;
    // The address-book record's identifier, backslash escapes undone.
    virtual std::string ABUID() const;

    // The value, as written, of the first key in key order that contains the text (or both
    // texts), letters compared without regard to case.
    std::string FirstContaining(std::string const& text) const;
    std::string FirstContaining(std::string const& text, std::string const& also) const;

private:
    void Parse(std::istream& in);
    // Reads up to the first colon outside quotes; a line break before it gives the empty text.
    std::string ParseLeft(std::istream& in);
    std::string ParseRight(std::istream& in);
    std::string Value(std::string const& key) const;

    std::string text_;
    std::map<std::string, std::string> properties_;
};

}  // namespace weft
