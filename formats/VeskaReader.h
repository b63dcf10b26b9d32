#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/VeskaRequests.h"
#include "foundation/graphics/SRect.h"
#include "foundation/xml/XMLReader.h"
#include "model/nodes/NodeID.h"
#include "model/nodes/NodeVector.h"

namespace weft {

class Attribute;
class Hypertext;
class Node;
class SFile;

// Reads a stored document, or a clip of copied notes, into a document: attribute definitions,
// colours, link types, notes with their values and text, aliases, links, macros and settings;
// the windows, tabs and searches it asks for are kept as requests for the window layer.
//
// A whole document is read into the root of a fresh document; a clip is read into a container,
// after a given note, and its notes take fresh identities, so a note already in the document
// keeps its own. An element the format does not know is skipped with what it holds and
// recorded in the document's error list; reading goes on with what follows it.
class VeskaReader : public XMLReader {
public:
    // documentMode: parent is the fresh document's root and elder is null; otherwise parent
    // receives the clip's notes, the first placed after elder (first of all when elder is null).
    VeskaReader(Node* parent, Node* elder, bool documentMode);

    // Builds the model from the parsed tree; false, with a message, for a format version this
    // program does not read.
    bool Finish() override;
    std::string const& ErrorMessage() const override;

    // The first note made, or none.
    Node* FirstNode() const { return first_; }
    // The notes made at the top level, in order.
    NodeVector GetNodeList() const { return made_; }
    VeskaRequests const& Requests() const { return requests_; }
    // What was skipped, in the words of the document's error list.
    std::vector<std::string> const& Problems() const { return problems_; }
    bool HasImage() const { return hasImage_; }
    int Version() const { return version_; }
    int Revision() const { return revision_; }

    // Whether the file's root element is one this reader reads.
    static bool CouldBeXML(SFile& file);
    // A stored rectangle: "Rect[" then left, top, right and bottom; a number that cannot be
    // read and those after it are 0.
    static SRect ParseRect(std::string_view text);

private:
    void Make(XMLItem const* root);
    static std::size_t CountNotes(XMLItem const* root);
    // Reads one child of the root; the links wait until every note is made.
    void ReadSection(XMLItem const* element, std::vector<XMLItem const*>& links);
    Node* MakeNodes(XMLItem const* element, Node* parent, Node* elder, bool documentMode);
    // A new note for a note element, or none when the element makes none; restored tells
    // whether it was made under the identity the element names.
    Node* NewNode(XMLItem const* element, Node* parent, Node* elder, bool& restored);
    std::optional<NodeID> StoredIdentity(XMLItem const* element) const;
    void GetAttributesFor(Node* note, XMLItem const* element, bool restored);
    void MakeChildrenFor(Node* note, XMLItem const* element);
    void GetText(XMLItem const* element, Node* note);
    void GetRTF(XMLItem const* element, Node* note);
    void GetRTFD(XMLItem const* element, Node* note);
    void GetStrike(XMLItem const* element, Node* note);
    void UpdateToKelpforgeSix(Node* note);
    // The definition a value's name stands for, looked up once per name for the whole read.
    Attribute const* Definition(Node const* note, std::string_view name);
    // A note's value of that name as an unsigned number, 0 when it has none.
    unsigned long UnsignedValue(Node const* note, std::string_view name);
    void MakeAttribute(XMLItem const* element, Attribute* parent);
    void MakeColors(XMLItem const* element);
    void MakeLinkTypes(XMLItem const* element);
    void MakeLinks(XMLItem const* element);
    void MakeLink(XMLItem const* element);
    void MakeMacros(XMLItem const* element);
    void MakeStamps(XMLItem const* element);
    void MakePrefs(XMLItem const* element);
    void MakeWindows(XMLItem const* element);
    void MakeUtilityWindows(XMLItem const* element);
    void MakeTabs(XMLItem const* element);
    void MakeSearches(XMLItem const* element);
    std::vector<TabRequest> ReadTabs(XMLItem const* tabs) const;
    // Turns each note that stands for an alias into a real alias of its original, and removes
    // the ones whose original is gone.
    void MakeAliases();
    Node* FindOriginal(Node* proxy);
    // Puts an alias of the original in the proxy's place, or removes the proxy without one.
    void MakeAlias(Node* proxy, Node* original);
    void ResolvePrototypes();
    // Where a note read from a clip went: its number there, with its creator.
    Node* FindClipNote(std::uint32_t number) const;
    Node* FindNote(std::uint32_t number, std::string const& creator) const;
    void Unexpected(XMLItem const* element, XMLItem const* within);
    void TooDeep();
    // Adds to the document's error list.
    void Record(std::string const& message);

    Node* parent_;
    Node* elder_;
    bool documentMode_;
    Hypertext* document_;
    bool nameAttribute_;
    NodeVector made_;
    Node* first_ = nullptr;
    int version_ = 0;
    int revision_ = 0;
    bool hasImage_ = false;
    int depth_ = 0;
    bool tooDeep_ = false;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    // Forgotten whenever a definition is made or goes, which moves the definitions epoch on.
    std::unordered_map<std::string, Attribute const*, NameHash, std::equal_to<>> definitions_;
    // The few names a document uses over and over, found without hashing them: each kept by
    // its length and outer letters, as a view of its key above.
    std::array<std::pair<std::string_view, Attribute const*>, 16> recentDefinitions_{};
    std::uint64_t definitionsEpoch_ = 0;
    // Room for the text of one value at a time, kept so that each value does not take its own.
    std::string valueText_;
    // The numbers a clip's notes were written under, and the notes they became.
    std::map<std::uint32_t, Node*> clipNotes_;
    VeskaRequests requests_;
    std::vector<std::string> problems_;
    std::string refusal_;
};

}  // namespace weft
