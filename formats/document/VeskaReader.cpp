#include "formats/document/VeskaReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <set>
#include <span>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "formats/document/Veska.h"
#include "foundation/data/Base64.h"
#include "foundation/files/FileReplacement.h"
#include "foundation/files/SFile.h"
#include "foundation/time/STime.h"
#include "foundation/xml/PackedLength.h"
#include "foundation/xml/RecentNameSlot.h"
#include "model/agents/RuleManager.h"
#include "model/agents/StampList.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/Colors.h"
#include "model/attributes/CommonAttributes.h"
#include "model/changes/StChanges.h"
#include "model/changes/StIgnoreChanges.h"
#include "model/collections/NodeFinder.h"
#include "model/document/ErrorList.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextChecker.h"
#include "model/document/HypertextFacade.h"
#include "model/document/MacroList.h"
#include "model/document/NodeIndex.h"
#include "model/links/LinkRecord.h"
#include "model/links/LinkTypes.h"
#include "model/nodes/Adornment.h"
#include "model/nodes/AliasNode.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeIndexing.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/PropertyList.h"
#include "model/nodes/StructureLock.h"
#include "model/text/Content.h"
#include "model/values/Value.h"

namespace weft {

namespace {

// Versions from this one on are written by programs that read differently.
constexpr int kFirstUnreadableVersion = 3;
// The part of a document, as a fraction, read before the notes made so far tell how many it holds.
constexpr std::size_t kSampledPart = 16;
// The elements, and the bytes of their texts, a document gathers before it makes their notes:
// making many notes at once keeps the parser's code and the model's each in the cache for longer,
// and each batch handed on costs both threads a wake-up. A clip's text this long is read where it
// stands in the parsed tree.
constexpr std::size_t kLoggedElements = 8192;
constexpr std::size_t kLoggedBytes = 1 << 18;
// How many notes ahead of filing them the index fetches where they go.
constexpr std::size_t kFiledAhead = 16;
// A stored number that asks for an identity made when the note is read.
constexpr std::uint32_t kMakeIdentity = 0xFFFFFFFFu;
// How many colour texts a read remembers the values of.
constexpr std::size_t kSharedColours = 4096;
// A document longer than this shows its "Loading..." placard, as a stream as long shows the
// XML reader's.
constexpr std::size_t kPlacardBytes = 65536;

bool IsNoteElement(std::string_view kind) {
    return kind == "item" || kind == "adornment" || kind == "agent";
}

// The elements within a note that describe it.
constexpr std::array<std::string_view, 7> kValueElements{"attribute", "text",     "rtf",  "rtfd",
                                                         "strike",    "pictures", "image"};

// The name of a value element as kept here for the whole read; the empty text for any other.
std::string_view ValueElement(std::string_view kind) {
    for (std::string_view value : kValueElements)
        if (kind == value) return value;
    return {};
}

bool IsValueElement(std::string_view kind) {
    return !ValueElement(kind).empty();
}

// As a text stream reads an integer: blanks, a sign and digits; 0 when none.
std::int64_t ReadInteger(std::string_view text) {
    std::size_t at = text.find_first_not_of(" \t\r\n");
    if (at == std::string_view::npos) return 0;
    text.remove_prefix(at);
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    std::int64_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

// A stored identity number: "-1" and every other number are taken modulo 2^32, as the
// unsigned 32-bit field they were written from.
std::uint32_t ReadIdentity(std::string_view text) {
    return static_cast<std::uint32_t>(ReadInteger(text));
}

AttributeType::Type ReadType(int code) {
    return code >= AttributeType::kString && code <= AttributeType::kInterval ? AttributeType::Type(code)
                                                                              : AttributeType::kString;
}

// A kind of setting the program knows, else none (0).
PreferenceAttribute::kind ReadKind(int code) {
    return code > 0 && code <= PreferenceAttribute::kSmartQuotes ? PreferenceAttribute::kind(code)
                                                                 : PreferenceAttribute::kStoredDefault;
}

// Changes the text a note owns. Text read from a file is the note's as it was, so the note
// is not stamped as modified.
template <typename Change>
void WriteContent(Node* note, Change change) {
    Node* owner = note->GetOriginal();
    std::lock_guard guard(owner->Lock());
    change(*owner->GetContent());
}

}  // namespace

VeskaReader::VeskaReader(Node* parent, Node* elder, bool documentMode)
    : parent_(parent),
      elder_(documentMode ? nullptr : elder),
      documentMode_(documentMode),
      document_(parent != nullptr ? parent->GetHypertext() : nullptr),
      nameAttribute_(document_ != nullptr && AttributeInfo(document_).GetNameAttribute()->IsValid()) {}

bool VeskaReader::Parse(SFile& file) {
    if (documentMode_) FileReplacement::RemoveAbandoned(file.NSPath());
    return XMLReader::Parse(file);
}

bool VeskaReader::CouldBeXML(SFile& file) {
    VeskaReader probe(nullptr, nullptr, true);
    std::string kind = probe.ProbeXML(file);
    return kind == "veska" || kind == "kelpforge";
}

SRect VeskaReader::ParseRect(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string word;
    in >> word;
    double edges[4] = {0, 0, 0, 0};
    for (double& edge : edges)
        if (!(in >> edge)) {
            edge = 0;
            break;
        }
    return SRect(edges[0], edges[1], edges[2], edges[3]);
}

VeskaReader::~VeskaReader() {
    Close();
}

bool VeskaReader::Finish() {
    XMLItem const* root = GetRoot();
    if (root == nullptr || document_ == nullptr) return false;
    if (!documentMode_) {
        if (!Begin(root->Attributes())) return false;
        Replay(root);
    }
    Complete();
    // Agents take up the aliases they hold once every note and alias is there. A clip touches
    // only its own notes and the container it went into, so the rest of the document is left.
    auto const loaded = [](Node* note) { note->Loaded(); };
    if (!documentMode_) parent_->Loaded();
    ApplyToRead(loaded);
    HypertextChecker(document_).Check();
    return true;
}

std::string const& VeskaReader::ErrorMessage() const {
    return refusal_.empty() ? XMLReader::ErrorMessage() : refusal_;
}

void VeskaReader::HandleErrors(bool whileStreaming) {
    XMLReader::HandleErrors(whileStreaming);
    Close();
}

bool VeskaReader::Begin(XMLAttributes const& root) {
    version_ = XMLItem::ReadLong(root.Get("version"));
    revision_ = XMLItem::ReadLong(root.Get("revision"));
    if (version_ >= kFirstUnreadableVersion) {
        refusal_ = ("This document was written in format version " + std::to_string(version_) +
                    ", which this version of the program cannot read.");
        return false;
    }
    // What a file holds may run commands; a clip joins a document the user already trusts.
    if (documentMode_) document_->SetTrusted(false);
    CreatePlacard();
    quiet_.emplace(document_);
    batch_.emplace(document_);
    inhibited_ = document_->InhibitActions(true);
    return true;
}

void VeskaReader::Complete() {
    PlacardSubtitle("Resolving aliases");
    MakeAliases();
    if (loading_ && !links_.empty()) {
        std::size_t links = 0;
        for (XMLItem const* element : links_)
            for (XMLItem const* link = element->Son(); link != nullptr; link = link->Brother()) ++links;
        PlacardSubtitle("Loading " + std::to_string(links) + " links...");
    }
    for (XMLItem const* element : links_) MakeLinks(element);
    if (documentMode_) ResolvePrototypes();
    ShowProgress(static_cast<long>(InputSize()));
    Close();
}

// The notes being made are finished first.
void VeskaReader::Close() {
    builder_.reset();
    for (std::string const& name : undefinedNames_)
        Record("Skipped the values of the attribute \"" + name +
               "\", which the document does not define, while reading the document.");
    undefinedNames_.clear();
    Report();
    loading_.reset();
    if (!batch_) return;
    document_->InhibitActions(inhibited_);
    batch_.reset();
    quiet_.reset();
}

void VeskaReader::ElementStarted(XMLItem* element, XMLAttributes const& attributes) {
    // A clip is read once it is parsed whole.
    if (!documentMode_ || document_ == nullptr) return;
    if (parts_.empty() && !Begin(attributes)) throw std::runtime_error(refusal_);
    Take(element, attributes);
}

bool VeskaReader::ElementEnded(XMLItem* element) {
    return !documentMode_ || document_ == nullptr || Took(element);
}

// Each element is started, then its children in order, then it is ended, as the parse does.
void VeskaReader::Replay(XMLItem const* root) {
    Take(root, root->Attributes());
    XMLItem const* item = root->Son();
    while (item != nullptr) {
        Take(item, item->Attributes());
        if (XMLItem* son = item->Son()) {
            item = son;
            continue;
        }
        for (;;) {
            Took(item);
            if (XMLItem* brother = item->Brother()) {
                item = brother;
                break;
            }
            item = item->Parent();
            if (item == root) {
                item = nullptr;
                break;
            }
        }
    }
    Took(root);
}

VeskaReader::Part VeskaReader::PartOf(std::string_view kind) const {
    switch (parts_.back().part) {
        case Part::kRoot:
            return IsNoteElement(kind) ? Part::kNotes : Part::kSection;
        case Part::kSection:
        case Part::kWithinSection:
            return Part::kWithinSection;
        case Part::kNotes:
            return IsValueElement(kind) ? Part::kValue : Part::kNotes;
        default:
            return Part::kWithinValue;
    }
}

bool VeskaReader::AmongNotes() const {
    if (!documentMode_ || document_ == nullptr || parts_.empty()) return false;
    Part part = parts_.back().part;
    return part == Part::kNotes || part == Part::kValue || part == Part::kWithinValue;
}

void VeskaReader::Take(XMLItem const* element, XMLAttributes const& attributes) {
    if (parts_.empty()) {
        parts_.push_back({Part::kRoot});
        open_.push_back({.role = Role::kRoot, .kind = element->Kind()});
        return;
    }
    std::string_view kind = element->Kind();
    Part part = PartOf(kind);
    parts_.back().hasChildren = true;
    parts_.push_back({part});
    if (part != Part::kNotes) return;
    Logged started{.what = Logged::kStart, .kind = kind};
    started.size = Log(started.at, attributes.Packed());
    gathered_.log.push_back(started);
    FlushIfFull();
}

void VeskaReader::StartElement(char const* name, char const** attributes) {
    if (parts_.empty() || !documentMode_ || document_ == nullptr)
        return XMLReader::StartElement(name, attributes);
    auto [namespaceName, local] = SplitName(name);
    Part part = PartOf(local);
    if (part == Part::kSection || part == Part::kWithinSection)
        return XMLReader::StartElement(name, attributes);
    parts_.back().hasChildren = true;
    parts_.push_back({part});
    if (part == Part::kNotes) {
        Logged started{.what = Logged::kStart, .kind = KeptKind(namespaceName, local)};
        started.at = static_cast<std::uint32_t>(gathered_.logged.size());
        PackAttributes(attributes, gathered_.logged);
        started.size = static_cast<std::uint32_t>(gathered_.logged.size() - started.at);
        gathered_.log.push_back(started);
        FlushIfFull();
    } else if (part == Part::kValue) {
        std::string_view named;
        for (; attributes && attributes[0] && attributes[0][0] && attributes[1]; attributes += 2)
            if (std::string_view(attributes[0]) == "name") named = attributes[1];
        value_ = {.what = Logged::kValue, .kind = ValueElement(local)};
        value_.nameSize = Log(value_.nameAt, named);
        value_.at = static_cast<std::uint32_t>(gathered_.logged.size());
    }
}

void VeskaReader::CharData(char const* text, int length) {
    if (!AmongNotes()) return XMLReader::CharData(text, length);
    if (parts_.back().part != Part::kValue || length <= 0) return;
    if (gathered_.logged.size() - value_.at + static_cast<std::size_t>(length) > packed::kMost)
        throw std::length_error("XML text too long");
    gathered_.logged.append(text, static_cast<std::size_t>(length));
}

void VeskaReader::EndElement(char const* name) {
    if (!AmongNotes()) return XMLReader::EndElement(name);
    PartOpen ended = parts_.back();
    parts_.pop_back();
    if (ended.part == Part::kWithinValue) return;
    if (ended.part == Part::kNotes) {
        gathered_.log.push_back({.what = Logged::kEnd});
    } else {
        value_.hasChildren = ended.hasChildren;
        value_.size = static_cast<std::uint32_t>(gathered_.logged.size() - value_.at);
        gathered_.log.push_back(value_);
    }
    FlushIfFull();
}

bool VeskaReader::Took(XMLItem const* element) {
    PartOpen ended = parts_.back();
    parts_.pop_back();
    switch (ended.part) {
        case Part::kRoot:
            Settle();
            return true;
        case Part::kSection:
            Settle();
            ReadSection(element);
            return element->Is("links");
        case Part::kWithinSection:
            return true;
        case Part::kNotes:
            gathered_.log.push_back({.what = Logged::kEnd});
            break;
        case Part::kValue: {
            // A big text is read where it stands rather than copied into the log.
            if (element->Text().size() >= kLoggedBytes) {
                Settle();
                Value(element->Kind(), element->Get("name"), element->Text(), ended.hasChildren);
                return false;
            }
            Logged value{.what = Logged::kValue, .hasChildren = ended.hasChildren, .kind = element->Kind()};
            value.size = Log(value.at, element->Text());
            value.nameSize = Log(value.nameAt, element->Get("name"));
            gathered_.log.push_back(value);
            break;
        }
        case Part::kWithinValue:
            return false;
    }
    FlushIfFull();
    return false;
}

// A batch is handed on once it holds kLoggedBytes, so whatever is gathered starts within its first
// kLoggedBytes and one element's attributes, which expat holds whole in less than 2 GB; a text is
// at most what 32 bits count, as the parsed tree would hold it.
std::uint32_t VeskaReader::Log(std::uint32_t& at, std::string_view text) {
    at = static_cast<std::uint32_t>(gathered_.logged.size());
    gathered_.logged.append(text);
    return static_cast<std::uint32_t>(text.size());
}

void VeskaReader::FlushIfFull() {
    if (gathered_.log.size() >= kLoggedElements || gathered_.logged.size() >= kLoggedBytes) Flush();
}

// A clip is read once parsed whole, so its notes are made at once: there is no parsing to overlap.
// Where the system has no thread to spare, the notes are made here.
void VeskaReader::Flush() {
    gathered_.position = GetPos();
    if (!documentMode_) return Build(gathered_);
    if (!builder_) {
        try {
            builder_.emplace([this](Gathered& batch) { Build(batch); });
        } catch (std::system_error const&) {
            return Build(gathered_);
        }
    }
    builder_->Hand(gathered_);
}

// A document small enough to be gathered in one batch never starts the second thread.
void VeskaReader::Settle() {
    if (!builder_) {
        gathered_.position = GetPos();
        return Build(gathered_);
    }
    Flush();
    builder_->Wait();
}

void VeskaReader::Build(Gathered& batch) {
    builtPosition_ = batch.position;
    batchMade_ = Value::ForDate(STime::Now());
    GatherFilings(batch);
    std::shared_ptr<NodeIndex> index = filedNames_.empty() ? nullptr : document_->GetIndex();
    std::size_t started = 0;
    std::size_t fetched = 0;
    // Nobody else sees a document being read: one hold of its tree for the whole batch spares
    // each note taking it to join the tree.
    std::unique_lock<StructureLock> structure;
    if (documentMode_) structure = std::unique_lock(document_->Structure());
    for (Logged const& entry : batch.log) {
        std::string_view text(batch.logged.data() + entry.at, entry.size);
        if (entry.what == Logged::kStart) {
            // The index fetches where the notes are filed a few notes ahead: fetched for the whole
            // batch at once, the first would be out of the cache again by the time they are filed.
            if (index && started++ % kFiledAhead == 0 && fetched < filedNames_.size()) {
                std::size_t until = std::min(filedNames_.size(), started + 2 * kFiledAhead);
                if (until > fetched)
                    index->Prefetch(std::span(filedNames_).subspan(fetched, until - fetched),
                                    std::span(filedNumbers_).subspan(fetched, until - fetched));
                fetched = std::max(fetched, until);
            }
            Start(entry.kind, XMLAttributes::Viewing(text));
        } else if (entry.what == Logged::kEnd) {
            End();
        } else {
            Value(entry.kind, std::string_view(batch.logged.data() + entry.nameAt, entry.nameSize), text,
                  entry.hasChildren);
        }
    }
    batch.log.clear();
    batch.logged.clear();
    if (structure) structure.unlock();
    ShowProgress(batch.position);
}

void VeskaReader::CreatePlacard() {
    if (!documentMode_ || noPlacard_ || InputSize() <= kPlacardBytes) return;
    loading_ = CPlacard::Create("Loading...");
    if (loading_) loading_->SetRange(0, static_cast<float>(InputSize()));
}

void VeskaReader::ShowProgress(long position) {
    if (!loading_) return;
    for (auto open = open_.rbegin(); open != open_.rend(); ++open)
        if (open->note != nullptr && open->role == Role::kNote) {
            std::string const name = open->note->Name();
            if (!name.empty()) PlacardSubtitle("Loading " + name + "...");
            break;
        }
    loading_->set_value(static_cast<float>(position));
}

void VeskaReader::PlacardSubtitle(std::string const& text) {
    if (loading_) loading_->Subtitle(text);
}

// A name and a number for each note element, in order: its "Name" from its element's attributes
// or a value element, and the number its element names. Only hints: a number the note does not
// take costs a fetch and nothing else.
void VeskaReader::GatherFilings(Gathered const& batch) {
    filedNames_.clear();
    filedNumbers_.clear();
    if (!documentMode_) return;
    for (Logged const& entry : batch.log) {
        std::string_view text(batch.logged.data() + entry.at, entry.size);
        if (entry.what == Logged::kStart) {
            XMLAttributes const attributes = XMLAttributes::Viewing(text);
            filedNames_.push_back(attributes.Get("Name"));
            filedNumbers_.push_back(ReadIdentity(attributes.Get("ID")));
        } else if (entry.what == Logged::kValue && entry.kind == "attribute" && !filedNames_.empty() &&
                   std::string_view(batch.logged.data() + entry.nameAt, entry.nameSize) == "Name") {
            filedNames_.back() = text;
        }
    }
}

void VeskaReader::Start(std::string_view kind, XMLAttributes const& attributes) {
    Open started{.role = Role::kSkipped};
    if (open_.back().role == Role::kRoot)
        started = StartTopNote(kind, attributes);
    else if (open_.back().role == Role::kNote)
        started = StartChild(open_.back(), kind, attributes);
    started.kind = kind;
    // Its words are taken when first asked for, or by the pass its opener starts, from all its
    // values at once.
    if (started.role == Role::kNote) NodeIndexing(started.note).Defer();
    open_.push_back(started);
}

void VeskaReader::End() {
    Open ended = open_.back();
    open_.pop_back();
    if (ended.role != Role::kNote) return;
    FinishHead(ended);
    UpdateToKelpforgeSix(ended.note);
}

// A document's only top-level note element is its root. A file with several (one written by
// hand) has no root of its own: each becomes a note of the root, in file order.
VeskaReader::Open VeskaReader::StartTopNote(std::string_view kind, XMLAttributes const& attributes) {
    Open started{.role = Role::kSkipped};
    bool root = documentMode_ && made_.empty();
    if (!root && parent_->IsAdornment()) return started;
    if (documentMode_ && made_.size() == 1 && made_.First() == parent_) SeparateFirstNote();
    Node* note = root ? parent_ : NewNode(kind, attributes, parent_, elder_, started.restored);
    if (note == nullptr) return started;
    started.role = Role::kNote;
    started.note = note;
    SetAttributes(started, attributes);
    if (root) first_ = note;
    // A document's top notes past the first two are the root's children, and only a clip's are
    // asked for: the list would only grow with the notes of a file with no root of its own.
    if (!documentMode_ || made_.size() < 2) made_.push_back(note);
    if (root) {
        parent_ = note;
        elder_ = nullptr;
        firstKind_ = kind;
    } else {
        elder_ = note;
    }
    return started;
}

// The first top-level note was read into the root before the next one showed the file has no
// root: it moves, with its values, text, identity and children, into a note of its own, the
// root's first child, and the root is left as a fresh document's.
void VeskaReader::SeparateFirstNote() {
    Node* root = parent_;
    bool restored = false;
    Node* first = NewNode(firstKind_, XMLAttributes(), root, nullptr, restored);
    if (first == nullptr) return;
    std::vector<Node*> children;
    for (Node* child = first->Brother(); child != nullptr; child = child->Brother())
        children.push_back(child);
    for (Node* child : children) {
        child->Unhook();
        first->AddYoungestSon(child);
    }
    std::string const name = root->Name();
    std::string const prototype = root->GetPrototypeRequest();
    PropertyList values;
    Content text;
    {
        std::lock_guard guard(root->Lock());
        values.CloneFrom(root->Properties());
        root->Properties().DeleteValues();
        if (Content const* held = std::as_const(*root).GetContent()) text = *held;
    }
    {
        std::lock_guard guard(first->Lock());
        first->Properties().CloneFrom(values);
        *first->GetContent() = text;
    }
    first->GetHypertext()->Rules()->FileOwnActions(first);
    *root->GetContent() = Content();
    NodeID const identity = root->GetID();
    root->SetID(first->GetID());
    first->SetID(identity);
    first->SetName(name);
    root->SetName("");
    first->RequestPrototype(prototype);
    root->RequestPrototype("");
    if (auto stored = prototypes_.extract(root)) {
        stored.key() = first;
        prototypes_.insert(std::move(stored));
    }
    *made_.begin() = first;
    std::replace(numberedAliases_.begin(), numberedAliases_.end(), root, first);
    first_ = first;
    elder_ = first;
    NodeIndexing(first).Defer();
}

VeskaReader::Open VeskaReader::StartChild(Open& parent, std::string_view kind,
                                          XMLAttributes const& attributes) {
    Open started{.role = Role::kSkipped};
    if (kind == "styles" || kind == "script") return started;
    // Adornments hold no notes.
    if (parent.note->IsAdornment()) return started;
    if (!IsNoteElement(kind)) {
        Unexpected(kind, parent.kind);
        return started;
    }
    FinishHead(parent);
    Node* note = NewNode(kind, attributes, parent.note, parent.lastChild, started.restored);
    if (note == nullptr) return started;
    parent.lastChild = note;
    started.role = Role::kNote;
    started.note = note;
    SetAttributes(started, attributes);
    return started;
}

void VeskaReader::ReadSection(XMLItem const* element) {
    std::string_view kind = element->Kind();
    // Pasted or dropped notes bring their links and nothing else: a clip's definitions, stamps,
    // macros, settings or link types would change what the whole document runs, which its
    // trust never covered.
    if (!documentMode_ && kind != "links") {
        if (!sectionsLeftOut_)
            Record(
                "Left out the definitions and settings that came with the pasted notes: pasting adds "
                "notes and links only.");
        sectionsLeftOut_ = true;
        return;
    }
    if (kind == "attrib") {
        MakeAttribute(element, nullptr);
    } else if (kind == "colors") {
        MakeColors(element);
    } else if (kind == "menu") {
        MakeStamps(element);
    } else if (kind == "linkTypes") {
        MakeLinkTypes(element);
    } else if (kind == "links") {
        links_.push_back(element);
    } else if (kind == "macros") {
        MakeMacros(element);
    } else if (kind == "preferences") {
        MakePrefs(element);
    } else if (kind == "windows") {
        MakeWindows(element);
    } else if (kind == "utilityWindows") {
        MakeUtilityWindows(element);
    } else if (kind == "tabs") {
        MakeTabs(element);
    } else if (kind == "searches") {
        MakeSearches(element);
    } else {
        Unexpected(kind, element->Parent()->Kind());
    }
}

// A value element describes the note it stands in; within anything else it is nothing.
void VeskaReader::Value(std::string_view kind, std::string_view name, std::string_view text,
                        bool hasChildren) {
    Open& open = open_.back();
    if (open.role != Role::kNote) return;
    if (kind == "attribute")
        SetValue(open, name, text);
    else if (kind == "text")
        GetText(text, open.note);
    else if (kind == "rtf")
        GetRTF(text, open.note);
    else if (kind == "rtfd")
        GetRTFD(text, open.note);
    else if (kind == "strike")
        GetStrike(text, open.note);
    else if (kind == "image")
        ReadAdornmentImage(text, open);
    else if (hasChildren)  // pictures
        hasImage_ = true;
}

void VeskaReader::MakeStamps(XMLItem const* element) {
    auto stamps = document_->GetStamps();
    if (!stamps || element->Get("kind") != "stamps") return;
    stamps->clear();
    // "item" is the older name of the element, read after the newer ones.
    for (char const* kind : {"stamp", "item"})
        for (XMLItem const* child : element->Children())
            if (child->Is(kind)) stamps->AddStamp(child);
}

void VeskaReader::Unexpected(std::string_view kind, std::string_view within) {
    std::string message = "Skipped the unexpected element <" + std::string(kind) + ">";
    if (!within.empty()) message += " in <" + std::string(within) + ">";
    message += " while reading the document.";
    Record(message);
}

void VeskaReader::Record(std::string const& message) {
    problems_.push_back(message);
}

// The reader may outlive its document, once every problem is reported.
void VeskaReader::Report() {
    if (reported_ == problems_.size()) return;
    ErrorList* errors = document_ != nullptr ? document_->GetErrorList() : nullptr;
    for (; reported_ < problems_.size(); ++reported_)
        if (errors != nullptr) errors->AddReadError(problems_[reported_]);
}

void VeskaReader::MissingEnd(std::string_view direction, std::uint32_t number) {
    Record("Skipped a link " + std::string(direction) + " note " + std::to_string(number) +
           ", which the document does not hold, while reading the document.");
}

void VeskaReader::AgentWithinAgent(Node const* agent) {
    Record("Skipped an agent inside the agent \"" + agent->Name() +
           "\", with the notes in it, while reading the document.");
}

Node* VeskaReader::NewNode(std::string_view kind, XMLAttributes const& attributes, Node* parent, Node* elder,
                           bool& restored) {
    Node* note = nullptr;
    if (kind == "adornment") {
        note = NodeMaker(document_).MakeAdornment("", parent, elder);
    } else if (kind == "agent") {
        note = NodeMaker(document_).MakeAgent("", parent, elder);
        if (note == nullptr) AgentWithinAgent(parent);
    } else if (std::optional<NodeID> identity = StoredIdentity(attributes)) {
        // The name and place the element holds are set next, so none are made only to be replaced.
        note = Node::BeginRestore(*identity, parent, elder, batchMade_);
        restored = true;
    } else {
        note = Node::Restore("", parent, elder);
    }
    if (note == nullptr) return nullptr;
    note->NewlyCreated(false);
    if (first_ == nullptr) first_ = note;
    Expect();
    return note;
}

// Once a part of the file is read, the notes made so far tell about how many the whole file
// holds, and the document makes room for them at once rather than growing its lists step by
// step. However unevenly big texts lie in the file, the guess is never more than the notes
// already made times the fraction the part is of the file.
void VeskaReader::Expect() {
    ++notesMade_;
    if (expected_ || !documentMode_) return;
    std::size_t size = InputSize();
    long at = builtPosition_;
    if (size == 0 || at <= 0 || static_cast<std::size_t>(at) < size / kSampledPart) return;
    expected_ = true;
    double notes = static_cast<double>(notesMade_) * static_cast<double>(size) / static_cast<double>(at);
    if (notes > static_cast<double>(notesMade_))
        document_->ExpectNotes(static_cast<std::size_t>(notes) - notesMade_);
}

// The identity a note element of a document names outright; a clip's notes, and notes whose
// number is to be made or comes from an attribute element, take a fresh one first.
std::optional<NodeID> VeskaReader::StoredIdentity(XMLAttributes const& attributes) const {
    if (!documentMode_ || !attributes.Has("ID") || !attributes.Has("Creator")) return std::nullopt;
    std::uint32_t number = ReadIdentity(attributes.Get("ID"));
    if (number == 0 || number == kMakeIdentity) return std::nullopt;
    return NodeID(number, std::string(attributes.Get("Creator")));
}

void VeskaReader::SetAttributes(Open& note, XMLAttributes const& attributes) {
    note.number = Definition(note.note, "ID");
    note.creator = Definition(note.note, "Creator");
    note.alias = Definition(note.note, "Alias");
    std::uint32_t prototypeNumber = 0;
    std::string_view prototypeCreator;
    for (auto [name, value] : attributes) {
        if (name == "ID") {
            note.storedNumber = ReadIdentity(value);
            if (note.storedNumber == kMakeIdentity)
                note.storedNumber = static_cast<std::uint32_t>(STime::Now().SecondsSince1970());
            note.numbered = note.storedNumber != 0;
        } else if (name == "proto") {
            note.note->RequestPrototype(std::string(value));
        } else if (name == "protoID") {
            prototypeNumber = ReadIdentity(value);
        } else if (name == "protoCreator") {
            prototypeCreator = value;
        } else if (name != "Creator" || !note.restored) {
            SetValue(note, name, value);
        }
    }
    // A clip's prototypes are found by name in the document it is pasted into.
    if (documentMode_ && prototypeNumber != 0)
        prototypes_.try_emplace(note.note, prototypeNumber, prototypeCreator);
}

void VeskaReader::SetValue(Open& note, std::string_view name, std::string_view text) {
    Attribute const* attribute = Definition(note.note, name);
    if (attribute == nullptr || !attribute->IsValid()) {
        if (!undefinedNames_.contains(name)) undefinedNames_.emplace(name);
        return;
    }
    note.identitySet = note.identitySet || attribute == note.number || attribute == note.creator;
    if (attribute == note.alias && !note.aliasNumbered) {
        note.aliasNumbered = true;
        numberedAliases_.push_back(note.note);
    }
    // A note begun under its identity is filed in the index once its head is read, under the
    // name it ends with: naming it before files nothing.
    if (note.restored && !note.headDone && attribute == document_->Common().name) {
        note.note->DoSet(attribute, Value::Create(attribute->GetType(), valueText_.assign(text)));
        return;
    }
    if (attribute->GetType() == AttributeType::kColor) return note.note->Set(attribute, SharedColour(text));
    note.note->Set(attribute, valueText_.assign(text));
}

ValueRef VeskaReader::SharedColour(std::string_view text) {
    if (auto found = colours_.find(text); found != colours_.end()) return found->second;
    ValueRef colour = Value::Create(AttributeType::kColor, valueText_.assign(text));
    if (colours_.size() < kSharedColours) colours_.try_emplace(std::string(text), colour);
    return colour;
}

// Values met after this, after a child note, are still set, but the identity no longer follows them.
void VeskaReader::FinishHead(Open& open) {
    if (open.headDone) return;
    open.headDone = true;
    Node* note = open.note;
    // A note made under the identity its element names holds that number and creator as values.
    if (!open.restored || open.identitySet) {
        std::string creator = note->GetString(open.creator);
        std::uint32_t number =
            open.numbered ? open.storedNumber : static_cast<std::uint32_t>(UnsignedValue(note, "ID"));
        if (documentMode_) {
            if (number != 0) note->SetID(number, creator);
        } else {
            // A clip's notes keep the fresh numbers they were made with; the clip's own numbers
            // only lead its links and aliases to them.
            if (number != 0) clipNotes_[number] = note;
            std::uint32_t fresh = note->GetID().GetID();
            note->SetID(fresh, creator);
            // A stored "ID" value must not stand beside the fresh identity.
            if (note->GetUnsignedLong("ID") != fresh) note->SetUnsigned("ID", fresh);
        }
    }
    // Without a name attribute the note keeps its name itself.
    if (!nameAttribute_) note->SetName(note->GetString(Definition(note, "Name")));
    if (open.restored) note->FinishRestore();
}

void VeskaReader::GetText(std::string_view stored, Node* note) {
    WriteContent(note, [stored](Content& content) { content.DoSetText(stored); });
}

// A note that has both keeps its RTFD.
void VeskaReader::GetRTF(std::string_view stored, Node* note) {
    std::string const& rtf = valueText_.assign(stored);
    WriteContent(note, [&rtf](Content& content) {
        if (!content.HasRTFD()) content.SetRTF(rtf);
    });
}

void VeskaReader::GetRTFD(std::string_view stored, Node* note) {
    std::string bytes = Base64::Decode(std::string(stored));
    WriteContent(note, [&bytes](Content& content) { content.SetRTFD(bytes); });
}

// Only an adornment has a picture.
void VeskaReader::ReadAdornmentImage(std::string_view stored, Open const& open) {
    auto* adornment = dynamic_cast<Adornment*>(open.note);
    if (adornment == nullptr) return Unexpected("image", open.kind);
    hasImage_ = true;
    adornment->SetPicture(Base64::Decode(std::string(stored)));
}

void VeskaReader::GetStrike(std::string_view stored, Node* note) {
    std::istringstream in{std::string(stored)};
    TextSpans spans;
    long start = 0, length = 0;
    while (in >> start >> length)
        if (length >= 0) spans.emplace_back(static_cast<int>(start), static_cast<unsigned>(length), true);
    WriteContent(note, [&spans](Content& content) { content.SetStrike(spans); });
}

Attribute const* VeskaReader::Definition(Node const* note, std::string_view name) {
    // Read before the lookup, so that a definition going meanwhile clears what the lookup found.
    std::uint64_t epoch = Attribute::DefinitionsEpoch();
    if (epoch != definitionsEpoch_) {
        recentDefinitions_.fill({});
        definitions_.clear();
        definitionsEpoch_ = epoch;
    }
    auto& [recentName, recent] = recentDefinitions_[RecentNameSlot(name, recentDefinitions_.size())];
    if (recent != nullptr && recentName == name) return recent;
    auto found = definitions_.find(name);
    if (found == definitions_.end()) {
        std::string key(name);
        Attribute const* attribute = note->GetAttribute(key);
        found = definitions_.emplace(std::move(key), attribute).first;
    }
    recentName = found->first;
    recent = found->second;
    return recent;
}

unsigned long VeskaReader::UnsignedValue(Node const* note, std::string_view name) {
    ValueRef value = note->Get(Definition(note, name));
    return value ? value->AsUnsignedLong() : 0;
}

void VeskaReader::UpdateToKelpforgeSix(Node* note) {
    std::string shape = note->GetString(Definition(note, "Shape"));
    if (shape != "right tag" && shape != "left tag") return;
    note->Set("Shape", std::string("tag"));
    note->SetBoolean("Direction", shape == "left tag");
}

void VeskaReader::MakeAttribute(XMLItem const* element, Attribute* parent) {
    std::string name(element->Get("Name"));
    AttributeInfo info(document_);
    Attribute* attribute = info.GetAttribute(name);
    if (attribute != nullptr && attribute->IsValid()) {
        attribute->SetDefault(std::string(element->Get("default")));
        if (element->Has("suggested")) attribute->SuggestedValues(std::string(element->Get("suggested")));
    } else {
        std::string category = parent != nullptr ? parent->Name() : std::string(element->Get("parent"));
        bool editable = element->GetLong("editable") != 0;
        AttributeType::Type type = ReadType(element->GetLong("type"));
        PreferenceAttribute::kind kind = ReadKind(element->GetLong("kind"));
        if (kind != PreferenceAttribute::kStoredDefault) {
            attribute = info.CreatePreferenceAttribute(name, category, kind, editable, type);
        } else {
            attribute = info.CreateBasicAttribute(name, category, editable, type);
            std::string_view initial = element->Get("default");
            if (attribute != nullptr && !initial.empty()) attribute->SetDefault(std::string(initial));
        }
        if (attribute != nullptr) {
            if (element->GetLong("sequential") != 0) attribute->BeSequential(true);
            if (element->Has("canInherit")) attribute->CanInherit(element->GetLong("canInherit") != 0);
            if (element->Has("visibleInEditor"))
                attribute->VisibleInEditor(element->GetLong("visibleInEditor") != 0);
            if (element->Has("description"))
                attribute->SetDescription(std::string(element->Get("description")));
            if (element->Has("suggested")) attribute->SuggestedValues(std::string(element->Get("suggested")));
        }
    }
    for (XMLItem const* child : element->Children()) {
        if (child->Is("attrib"))
            MakeAttribute(child, attribute);
        else
            Unexpected(child->Kind(), element->Kind());
    }
}

void VeskaReader::MakeColors(XMLItem const* element) {
    Colors* colors = document_->GetColorTable();
    if (colors == nullptr) return;
    for (XMLItem const* child : element->Children()) colors->Add(child);
}

void VeskaReader::MakeLinkTypes(XMLItem const* element) {
    std::shared_ptr<LinkTypes> types = document_->GetLinkTypes();
    if (!types) return;
    types->Reset();
    for (XMLItem const* child : element->Children()) types->Add(child);
}

void VeskaReader::MakeLinks(XMLItem const* element) {
    for (XMLItem const* child : element->Children()) {
        if (child->Is("link"))
            MakeLink(child);
        else
            Unexpected(child->Kind(), element->Kind());
    }
}

// A clip's links start at its own notes; one that names a note outside the clip as its source
// is left out. Their destinations may lie outside, under their real numbers.
void VeskaReader::MakeLink(XMLItem const* element) {
    LinkRecord record = LinkRecord::FromXML(element);
    std::uint32_t sourceNumber = ReadIdentity(element->Get("sourceid"));
    std::uint32_t destNumber = ReadIdentity(element->Get("destid"));
    std::string sourceCreator(element->Get("sourcecreator"));
    std::string destCreator(element->Get("destcreator"));
    Node* source = documentMode_ ? FindNote(sourceNumber, sourceCreator) : FindClipNote(sourceNumber);
    Node* destination = record.url.empty() ? FindNote(destNumber, destCreator) : document_->Root();
    if (!documentMode_ && record.url.empty())
        if (Node* pasted = FindClipNote(destNumber)) destination = pasted;
    // A clip leaves out the links that start outside it; any other missing end is a problem.
    if (destination == nullptr)
        MissingEnd("to", destNumber);
    else if (source == nullptr && documentMode_)
        MissingEnd("from", sourceNumber);
    if (source == nullptr || destination == nullptr) return;
    record.source = source;
    record.destination = destination;
    record.guard = std::string(element->Get("guard"));
    document_->CreateLink(record);
}

Node* VeskaReader::FindClipNote(std::uint32_t number) const {
    auto found = clipNotes_.find(number);
    return found != clipNotes_.end() ? found->second : nullptr;
}

Node* VeskaReader::FindNote(std::uint32_t number, std::string const& creator) const {
    return NodeFinder(document_).Find(number, creator);
}

void VeskaReader::MakeMacros(XMLItem const* element) {
    if (std::shared_ptr<MacroList> macros = document_->GetMacros()) macros->Add(element);
}

void VeskaReader::MakePrefs(XMLItem const* element) {
    if (auto* veska = dynamic_cast<Veska*>(document_)) veska->GetPrefs().FromXML(element);
}

std::vector<TabRequest> VeskaReader::ReadTabs(XMLItem const* tabs) const {
    std::vector<TabRequest> read;
    if (tabs == nullptr) return read;
    for (XMLItem const* tab : tabs->Children()) {
        TabRequest request;
        for (auto [name, value] : tab->Attributes()) request.attributes.emplace_back(name, value);
        read.push_back(std::move(request));
    }
    return read;
}

void VeskaReader::MakeWindows(XMLItem const* element) {
    for (XMLItem const* child : element->Children()) {
        WindowRequest window;
        window.bounds = ParseRect(child->Get("bounds"));
        window.ruler = child->GetBoolean("ruler");
        window.tabs = ReadTabs(child->First("tabs"));
        requests_.windows.windows.push_back(std::move(window));
    }
}

void VeskaReader::MakeUtilityWindows(XMLItem const* element) {
    for (XMLItem const* child : element->Children()) {
        UtilityWindowRequest window;
        window.bounds = ParseRect(child->Get("bounds"));
        window.id = ReadIdentity(child->Get("ID"));
        requests_.utilityWindows.windows.push_back(window);
    }
}

void VeskaReader::MakeTabs(XMLItem const* element) {
    requests_.tabs = TabsRequest{ReadTabs(element)};
}

void VeskaReader::MakeSearches(XMLItem const* element) {
    SearchesRequest searches;
    for (XMLItem const* child : element->Children())
        if (child->Is("search")) searches.searches.emplace_back(child->Text());
    requests_.searches = std::move(searches);
}

// A note stands for an alias when it carries an original's number, is no alias itself and has
// no children; the root never does, since it has no container to hold an alias. Only the notes
// just read are looked at: a clip leaves the rest of the document alone. No note has a prototype
// yet, so only the notes given a number as they were read carry one, unless the definition's
// default does.
void VeskaReader::MakeAliases() {
    NodeVector proxies;
    auto collect = [this, &proxies](Node* note) {
        if (note->Father() != nullptr && !note->IsAlias() && note->Son() == nullptr &&
            UnsignedValue(note, "Alias") != 0)
            proxies.push_back(note);
    };
    Attribute const* alias = first_ != nullptr ? Definition(first_, "Alias") : nullptr;
    ValueRef fallback = alias != nullptr ? alias->GetDefaultValue(first_) : nullptr;
    if (!fallback || fallback->AsUnsignedLong() == 0) {
        for (Node* note : numberedAliases_) collect(note);
    } else {
        ApplyToRead(collect);
    }
    numberedAliases_.clear();
    if (proxies.empty()) return;
    // The clip numbers the proxies were read under, which lead to their aliases once made; and
    // what each proxy became, for the top notes' list, which is mended once at the end.
    std::unordered_map<Node const*, std::uint32_t> numbers;
    for (auto const& [number, note] : clipNotes_) numbers.emplace(note, number);
    std::unordered_map<Node const*, Node*> became;
    auto replace = [this, &numbers, &became](Node* proxy, Node* original) {
        auto const number = numbers.find(proxy);
        Node* alias = MakeAlias(proxy, original);
        if (number != numbers.end()) {
            if (alias != nullptr)
                clipNotes_[number->second] = alias;
            else
                clipNotes_.erase(number->second);
        }
        became.emplace(proxy, alias);
    };
    // A proxy whose original is another proxy waits until that one is an alias, so no alias
    // is ever made of a note about to go; proxies that only wait on each other are removed.
    std::set<Node*> waiting(proxies.begin(), proxies.end());
    for (bool progress = true; progress && !waiting.empty();) {
        progress = false;
        for (Node* proxy : proxies) {
            if (!waiting.contains(proxy)) continue;
            Node* original = FindOriginal(proxy);
            if (original != proxy && waiting.contains(original)) continue;
            waiting.erase(proxy);
            replace(proxy, original);
            progress = true;
        }
    }
    for (Node* proxy : proxies)
        if (waiting.contains(proxy)) replace(proxy, nullptr);
    // The first note made follows its top note: to its alias, or to the next when it went.
    for (Node*& note : made_)
        if (auto const made = became.find(note); made != became.end()) note = made->second;
    made_.Remove(nullptr);
    if (auto const made = became.find(first_); made != became.end())
        first_ = made->second != nullptr ? made->second : made_.First();
}

void VeskaReader::ApplyToRead(std::function<void(Node*)> const& callback) const {
    if (documentMode_) {
        document_->Apply(callback);
        return;
    }
    for (Node* top : made_) {
        callback(top);
        for (Node* note = top->Next(); note != nullptr && note != top->Sentinel(); note = note->Next())
            callback(note);
    }
}

Node* VeskaReader::FindOriginal(Node* proxy) {
    auto number = static_cast<std::uint32_t>(UnsignedValue(proxy, "Alias"));
    Node* original = documentMode_ ? nullptr : FindClipNote(number);
    return original != nullptr ? original : NodeFinder(document_).Find(number);
}

Node* VeskaReader::MakeAlias(Node* proxy, Node* original) {
    Node* alias = nullptr;
    if (original != nullptr && original != proxy)
        alias = NodeMaker(document_).MakeAlias(original, proxy->Father(), proxy);
    if (alias != nullptr) {
        auto* made = dynamic_cast<AliasNode*>(alias);
        if (made != nullptr) made->CanForward(false);
        // An alias goes by its original's name; the proxy's empty one must not hide it.
        proxy->Remove("Name");
        alias->CopyAttributesFrom(proxy);
        NodeID identity = proxy->GetID();
        proxy->SetID(0, "");
        alias->SetID(identity);
        if (made != nullptr) made->CanForward(true);
    }
    prototypes_.erase(proxy);
    delete proxy;
    return alias;
}

// A prototype is found by the identity written with it; by its name in files that have none.
void VeskaReader::ResolvePrototypes() {
    NodeFinder finder(document_);
    document_->Apply([this, &finder](Node* note) {
        std::string request = note->GetPrototypeRequest();
        if (request.empty() || note->GetPrototype() != nullptr) return;
        Node* prototype = nullptr;
        if (auto identity = prototypes_.find(note); identity != prototypes_.end())
            prototype = finder.Find(identity->second.first, identity->second.second);
        // Any note may serve as a prototype, marked or not, as when the prototype is set by name.
        if (prototype == nullptr) prototype = finder.FindPrototypeNamed(request);
        if (prototype == nullptr) prototype = finder.FindNodeNamed(request);
        if (prototype != nullptr && prototype != note) note->SetPrototype(prototype->GetOriginal());
    });
}

}  // namespace weft
