#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/document/VeskaRequests.h"
#include "foundation/graphics/SRect.h"
#include "foundation/xml/XMLReader.h"
#include "model/changes/StChanges.h"
#include "model/changes/StIgnoreChanges.h"
#include "model/collections/NodeVector.h"
#include "model/nodes/NodeID.h"
#include "model/values/Value.h"
#include "platform/BatchWorker.h"

namespace weft {

class Attribute;
class Hypertext;
class Node;
class SFile;

// Reads a stored document, or a clip of copied notes, into a document: attribute definitions,
// colours, link types, notes with their values and text, aliases, links, macros and settings;
// the windows, tabs and searches it asks for are kept as requests for the window layer.
//
// A whole document is read into the root of a fresh document as the file is parsed: what the
// notes' elements hold is gathered as they come, never entering the parsed tree, and the notes
// are made from it in file order a batch at a time, on a second thread while parsing goes on, so
// the document's tree is never held whole and parsing and making the notes run side by side; a read
// that fails part-way fails, and the caller drops the document. A clip is parsed whole first and
// then read in the same order into a container, after a given note, so a malformed clip changes
// nothing; its notes take fresh identities, so a note already in the document keeps its own, and
// of its sections only the links are read, what else it holds recorded as left out. An
// element the format does not know is skipped with what it holds and recorded in the document's
// error list; reading goes on with what follows it.
class VeskaReader : public XMLReader {
public:
    // documentMode: parent is the fresh document's root and elder is null; otherwise parent
    // receives the clip's notes, the first placed after elder (first of all when elder is null).
    VeskaReader(Node* parent, Node* elder, bool documentMode);
    ~VeskaReader() override;

    using XMLReader::Parse;
    // Opening a document first removes what saves of it killed part-way left beside it.
    bool Parse(SFile& file) override;

    // Completes the model once the file is parsed: a clip's notes, then aliases, links and
    // prototypes; false, with a message, for a format version this program does not read.
    bool Finish() override;
    std::string const& ErrorMessage() const override;
    void HandleErrors(bool whileStreaming) override;

    // The first note made, or none.
    Node* FirstNode() const { return first_; }
    // The notes a clip made at the top level, in order.
    NodeVector GetNodeList() const { return made_; }
    VeskaRequests const& Requests() const { return requests_; }
    // What was skipped, in the words of the document's error list.
    std::vector<std::string> const& Problems() const { return problems_; }
    bool HasImage() const { return hasImage_; }
    // With the placard off, even a large document shows no "Loading..." placard.
    void NoPlacard(bool off) { noPlacard_ = off; }
    bool NoPlacard() const { return noPlacard_; }
    // A document read from a stream shows its "Loading..." placard alone.
    bool ShowsOwnProgress() const override { return documentMode_ && !noPlacard_; }
    int Version() const { return version_; }
    int Revision() const { return revision_; }

    // Whether the file's root element is one this reader reads.
    static bool CouldBeXML(SFile& file);
    // A stored rectangle: "Rect[" then left, top, right and bottom; a number that cannot be
    // read and those after it are 0.
    static SRect ParseRect(std::string_view text);

protected:
    // A document's notes are logged as expat reports them, without being added to the parsed
    // tree: each text is copied once, into the batch. The rest goes through the tree.
    void StartElement(char const* name, char const** attributes) override;
    void EndElement(char const* name) override;
    void CharData(char const* text, int length) override;
    void ElementStarted(XMLItem* element, XMLAttributes const& attributes) override;
    bool ElementEnded(XMLItem* element) override;

private:
    // Where an element of the file stands, known as soon as it starts.
    enum class Part {
        kRoot,
        kSection,        // a child of the root other than a note, read whole when it ends
        kWithinSection,  // read with its section
        kNotes,          // a note element, or anything else within one
        kValue,          // an element that describes the note it stands in
        kWithinValue,
    };
    struct PartOpen {
        Part part;
        bool hasChildren = false;
    };
    // What a note element, or anything else within one, is to the notes being made.
    enum class Role {
        kRoot,
        kNote,
        kSkipped,  // left out with what it holds
    };
    struct Open {
        Role role = Role::kSkipped;
        // The element's name, which the elements within it are reported in.
        std::string_view kind{};
        Node* note = nullptr;
        // The definitions of the note's identity number and creator, and of the number of the
        // original it may stand for.
        Attribute const* number = nullptr;
        Attribute const* creator = nullptr;
        Attribute const* alias = nullptr;
        // A note element's state: its last child note, the elder of the next one; the identity
        // its element names and whether a value of the identity was set since.
        Node* lastChild = nullptr;
        std::uint32_t storedNumber = 0;
        bool numbered = false;
        bool restored = false;
        bool identitySet = false;
        bool aliasNumbered = false;
        // Whether the identity, name and defaults that follow from the note's values are settled,
        // which its first child note needs.
        bool headDone = false;
    };
    // An element within the notes, gathered as the file is parsed and read in order later; its
    // texts are kept with the batch. Names of elements are kept for the whole read, by the parsed
    // tree or, for values, by the reader.
    // Kept small: the second thread reads each entry, and the parser writes it where the second
    // thread read one before.
    struct Logged {
        enum What : std::uint8_t { kStart, kEnd, kValue } what = kStart;
        bool hasChildren = false;
        // A start's packed attributes, or a value's text; a value's "name" attribute, gathered
        // after its text.
        std::uint32_t at = 0;
        std::uint32_t size = 0;
        std::uint32_t nameAt = 0;
        std::uint32_t nameSize = 0;
        std::string_view kind{};
    };
    // The elements gathered since the last batch of notes was made, with where parsing stood
    // once they were.
    struct Gathered {
        std::vector<Logged> log;
        std::string logged;
        long position = 0;
    };

    // A large document's "Loading..." placard. Its notes cannot be counted before they are
    // parsed, so its bar runs over the file's bytes, advanced as far as their notes are made.
    void CreatePlacard();
    void ShowProgress(long position);
    void PlacardSubtitle(std::string const& text);

    // Reads the root's version and opens the batch every note is made in; false, with the
    // refusal, for a version this program does not read.
    bool Begin(XMLAttributes const& root);
    // Completes the notes made: aliases, links, prototypes; then ends the batch.
    void Complete();
    // Ends the batch of a read that stopped part-way.
    void Close();
    // Reads a clip's parsed tree in the order the file holds it.
    void Replay(XMLItem const* root);
    // Where an element of that name stands, within the innermost element open.
    Part PartOf(std::string_view kind) const;
    // Whether the innermost element open is one of a document's notes or within one, which the
    // parsed tree does not hold.
    bool AmongNotes() const;
    // Takes an element as it starts and as it ends; answers whether the parsed tree keeps it:
    // only sections are read from the tree, and only the links wait there for every note.
    void Take(XMLItem const* element, XMLAttributes const& attributes);
    bool Took(XMLItem const* element);
    // Appends the text to the gathered texts, at the place it answers in at; answers its length.
    std::uint32_t Log(std::uint32_t& at, std::string_view text);
    // Hands the batch on once it holds enough.
    void FlushIfFull();
    // Hands what was gathered on to be made into notes while parsing goes on.
    void Flush();
    // Makes the notes of everything gathered so far, and waits until they are made.
    void Settle();
    // Makes the notes of a batch, in order, and empties it.
    void Build(Gathered& batch);
    // Finds where the batch's notes will be filed, for the index to fetch ahead.
    void GatherFilings(Gathered const& batch);
    void Start(std::string_view kind, XMLAttributes const& attributes);
    void End();
    void Value(std::string_view kind, std::string_view name, std::string_view text, bool hasChildren);
    Open StartTopNote(std::string_view kind, XMLAttributes const& attributes);
    void SeparateFirstNote();
    Open StartChild(Open& parent, std::string_view kind, XMLAttributes const& attributes);
    // Reads one child of the root that is not a note.
    void ReadSection(XMLItem const* element);
    // A new note for a note element, or none when the element makes none; restored tells
    // whether it was made under the identity the element names.
    Node* NewNode(std::string_view kind, XMLAttributes const& attributes, Node* parent, Node* elder,
                  bool& restored);
    // Counts a note made, and lets the document make room for the notes still to come.
    void Expect();
    std::optional<NodeID> StoredIdentity(XMLAttributes const& attributes) const;
    // The note's values from its element's own attributes.
    void SetAttributes(Open& note, XMLAttributes const& attributes);
    // A value of a name the document does not define is left out, and the name remembered.
    void SetValue(Open& note, std::string_view name, std::string_view text);
    void FinishHead(Open& note);
    void GetText(std::string_view stored, Node* note);
    void GetRTF(std::string_view stored, Node* note);
    void GetRTFD(std::string_view stored, Node* note);
    void GetStrike(std::string_view stored, Node* note);
    void ReadAdornmentImage(std::string_view stored, Open const& open);
    void UpdateToKelpforgeSix(Node* note);
    // The value of a colour's text, made once for the notes that share it.
    ValueRef SharedColour(std::string_view text);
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
    // Each note just read: every note of a document opened, a clip's notes and their children.
    void ApplyToRead(std::function<void(Node*)> const& callback) const;
    Node* FindOriginal(Node* proxy);
    // Puts an alias of the original in the proxy's place, or removes the proxy without one;
    // answers the alias, or none.
    Node* MakeAlias(Node* proxy, Node* original);
    void ResolvePrototypes();
    // Where a note read from a clip went: its number there, with its creator.
    Node* FindClipNote(std::uint32_t number) const;
    Node* FindNote(std::uint32_t number, std::string const& creator) const;
    // within is the kind of the element it stood in, if any.
    void Unexpected(std::string_view kind, std::string_view within);
    // direction is "to" or "from" the missing note.
    void MissingEnd(std::string_view direction, std::uint32_t number);
    // The model keeps no agent within an agent.
    void AgentWithinAgent(Node const* agent);
    // Keeps a problem, for the document's error list.
    void Record(std::string const& message);
    // Adds the problems kept since the last report to the document's error list, which belongs to
    // the thread reading the file.
    void Report();

    // What is settled before parsing, what the parser writes as it goes (here and in the base) and
    // what the notes are made with start on cache lines of their own: sharing one, each thread
    // would take it from the other at every element.
    static constexpr std::size_t kCacheLine = 64;
    alignas(kCacheLine) Node* parent_;
    Node* elder_;
    bool documentMode_;
    bool noPlacard_ = false;
    Hypertext* document_;
    bool nameAttribute_;
    int version_ = 0;
    int revision_ = 0;
    // The element name of a document's first top-level note, read into the root.
    std::string_view firstKind_;
    // Where the elements open in the file stand, the root first.
    alignas(kCacheLine) std::vector<PartOpen> parts_;
    Gathered gathered_;
    // The value element open among a document's notes, its name logged and its text being logged.
    Logged value_;
    alignas(kCacheLine) NodeVector made_;
    Node* first_ = nullptr;
    bool hasImage_ = false;
    // Where parsing stood once the batch being made was gathered.
    long builtPosition_ = 0;
    // When the batch's notes were made, one value for all of them: a file's notes mostly bring
    // their own times, which replace it.
    ValueRef batchMade_;
    // The names and numbers the notes gathered will be filed under, one of each for each note
    // element, kept so that each batch does not take its own.
    std::vector<std::string_view> filedNames_;
    std::vector<std::uint32_t> filedNumbers_;
    // The elements open among the notes being made, the root first.
    std::vector<Open> open_;
    // Held while notes are made: changes are not reported and actions do not run.
    std::optional<StIgnoreChanges> quiet_;
    std::optional<StChanges> batch_;
    bool inhibited_ = false;
    std::size_t notesMade_ = 0;
    bool expected_ = false;
    std::vector<XMLItem const*> links_;
    // The notes given the number of an original as they were read, in file order: the notes
    // that may stand for aliases.
    NodeVector numberedAliases_;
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
    // The colours read so far by their texts, up to kSharedColours of them: a document's notes
    // use a few colours over and over, and values are immutable.
    std::unordered_map<std::string, ValueRef, NameHash, std::equal_to<>> colours_;
    // Room for the text of one value at a time, kept so that each value does not take its own.
    std::string valueText_;
    // The identities of the notes' prototypes, as written beside their names.
    std::unordered_map<Node const*, std::pair<std::uint32_t, std::string>> prototypes_;
    // The numbers a clip's notes were written under, and the notes they became.
    std::unordered_map<std::uint32_t, Node*> clipNotes_;
    // Whether a clip's sections other than its links were left out, which is recorded once.
    bool sectionsLeftOut_ = false;
    VeskaRequests requests_;
    std::vector<std::string> problems_;
    // Kept by whichever thread makes the notes and recorded once they are made.
    std::set<std::string, std::less<>> undefinedNames_;
    std::size_t reported_ = 0;
    std::string refusal_;
    // Told from the thread that makes the notes, then, once they are made, from the parser's.
    std::unique_ptr<CPlacard> loading_;
    // Makes a document's notes on a second thread while the file is parsed, once there is more
    // than one batch of them. Declared last, so that it ends before what its thread uses.
    std::optional<platform::BatchWorker<Gathered>> builder_;
};

}  // namespace weft
