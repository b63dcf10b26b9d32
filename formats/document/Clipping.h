#pragma once

#include <string>

namespace weft {

class Hypertext;
class Node;
class NodeVector;
class PasteboardItem;

// Copies a document's selected notes to the pasteboard as a clipping: the XML clip that a paste
// reads back, the notes' titles as plain text, and a property list describing each note for
// other programs (DevonThinkValet). It remembers which clips came from trusted documents, by their digest.
class Clipping {
public:
    static constexpr char kTextType[] = "text/plain;charset=utf-8";

    explicit Clipping(Hypertext* document) : document_(document) {}

    // The type of the XML clip; empty without a valid document.
    std::string ScrapType() const;
    // The type of the property list, named like the clip's.
    std::string MetadataType() const;
    // Puts the clipping of the selected notes on the item; nothing when none is selected.
    void Copy(PasteboardItem& item) const;
    // The XML clip of one note.
    std::string ToXML(Node const* note) const;
    // Whether the clip was copied in this program from a document trusted here. A clip from an
    // untrusted document, or from outside, may carry commands in its notes' actions and rules.
    static bool IsTrusted(std::string const& clip);

    // Each note's display name on a line ended by a carriage return, indented by one tab for
    // each level it lies deeper than the shallowest of them.
    static std::string Titles(NodeVector const& notes);

private:
    Hypertext* document_;
};

}  // namespace weft
