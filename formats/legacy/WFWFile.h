#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/legacy/WFWRecords.h"

namespace weft {

class Hypertext;
class Node;

// Reads a document of the legacy binary format into a new hypertext: one note per note record
// (the first is the root), with its identity, name, place, plain text and rich text with
// pictures; the hierarchy from the parent records; and the links with their anchors and
// guards. The model keeps nothing of the bytes, so the document is saved in the XML format.
class WFWFile {
public:
    explicit WFWFile(Hypertext* document) : document_(document) {}

    // Empty bytes read as nothing. Bytes that are damaged or of a version this reader does not
    // know leave the document untouched and answer false with a message for the user.
    bool Read(std::string_view bytes);
    std::string const& ErrorMessage() const { return error_; }

    WFWHeader const& Header() const { return records_.Header(); }
    // The notes made, in record order.
    std::vector<Node*> const& Nodes() const { return nodes_; }
    Hypertext* GetHypertext() const { return document_; }

private:
    // The first note is the root; the others join the root after elder.
    Node* MakeNote(WFWCell const& cell, Node* elder);
    // The note of the last record with the identity; none for an identity no record has.
    Node* NoteFor(std::uint32_t id) const;
    void ReadStructure();
    void ReadLinks();

    Hypertext* document_;
    WFWRecords records_;
    std::unordered_map<std::uint32_t, std::size_t> index_;
    std::vector<Node*> nodes_;
    std::string error_;
};

}  // namespace weft
