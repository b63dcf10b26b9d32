#include "formats/VeskaReader.h"

#include <charconv>
#include <set>
#include <sstream>
#include <stdexcept>

#include "formats/Veska.h"
#include "foundation/data/Base64.h"
#include "foundation/files/SFile.h"
#include "foundation/time/STime.h"
#include "foundation/xml/RecentNameSlot.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/Colors.h"
#include "model/links/LinkRecord.h"
#include "model/links/LinkTypes.h"
#include "model/nodes/AliasNode.h"
#include "model/nodes/ErrorList.h"
#include "model/nodes/Hypertext.h"
#include "model/nodes/HypertextChecker.h"
#include "model/nodes/HypertextFacade.h"
#include "model/nodes/MacroList.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFinder.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/StChanges.h"
#include "model/nodes/StIgnoreChanges.h"
#include "model/nodes/StampList.h"
#include "model/text/Content.h"

namespace weft {

namespace {

// Versions from this one on are written by programs that read differently.
constexpr int kFirstUnreadableVersion = 3;
// Notes nested deeper than this are skipped: no real document comes near it, and the tree's
// recursive walks stay within the stack.
constexpr int kDeepestNesting = 2000;
// The part of a document, as a fraction, read before the notes made so far tell how many it holds.
constexpr std::size_t kSampledPart = 16;
// A stored number that asks for an identity made when the note is read.
constexpr std::uint32_t kMakeIdentity = 0xFFFFFFFFu;

bool IsNoteElement(std::string_view kind) {
    return kind == "item" || kind == "adornment" || kind == "agent";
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

// As an element's whole-number attributes read: blanks, a sign and digits; 0 when there are
// none or the number does not fit.
int ReadInt(std::string_view text) {
    std::size_t at = text.find_first_not_of(" \t\n\v\f\r");
    if (at == std::string_view::npos) return 0;
    text.remove_prefix(at);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.empty() || text[0] < '0' || text[0] > '9') return 0;
    }
    int number = 0;
    auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() ? number : 0;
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
    // Agents take up the aliases they hold once every note and alias is there.
    HypertextFacade(document_).Apply([](Node* note) { note->Loaded(); });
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
    version_ = ReadInt(root.Get("version"));
    revision_ = ReadInt(root.Get("revision"));
    if (version_ >= kFirstUnreadableVersion) {
        refusal_ = ("This document was written in format version " + std::to_string(version_) +
                    ", which this version of the program cannot read.");
        return false;
    }
    // What a file holds may run commands; a clip joins a document the user already trusts.
    if (documentMode_) document_->SetTrusted(false);
    quiet_.emplace(document_);
    batch_.emplace(document_);
    inhibited_ = document_->InhibitActions(true);
    return true;
}

void VeskaReader::Complete() {
    MakeAliases();
    for (XMLItem const* element : links_) MakeLinks(element);
    if (documentMode_) ResolvePrototypes();
    Close();
}

void VeskaReader::Close() {
    if (!batch_) return;
    document_->InhibitActions(inhibited_);
    batch_.reset();
    quiet_.reset();
}

void VeskaReader::ElementStarted(XMLItem* element, XMLAttributes const& attributes) {
    // A clip is read once it is parsed whole.
    if (!documentMode_ || document_ == nullptr) return;
    if (open_.empty() && !Begin(attributes)) throw std::runtime_error(refusal_);
    Start(element, attributes);
}

bool VeskaReader::ElementEnded(XMLItem* element) {
    return !documentMode_ || document_ == nullptr || End(element);
}

// Each element is started, then its children in order, then it is ended, as the parse does.
void VeskaReader::Replay(XMLItem const* root) {
    Start(root, root->Attributes());
    XMLItem const* item = root->Son();
    while (item != nullptr) {
        Start(item, item->Attributes());
        if (XMLItem* son = item->Son()) {
            item = son;
            continue;
        }
        for (;;) {
            End(item);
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
    End(root);
}

void VeskaReader::Start(XMLItem const* element, XMLAttributes const& attributes) {
    Open started;
    if (open_.empty()) {
        started.role = Role::kRoot;
    } else if (open_.back().role == Role::kRoot) {
        if (IsNoteElement(element->Kind()))
            started = StartTopNote(element, attributes);
        else
            started.role = Role::kSection;
    } else if (open_.back().role == Role::kNote) {
        started = StartChild(open_.back(), element, attributes);
    }
    open_.push_back(started);
}

bool VeskaReader::End(XMLItem const* element) {
    Open ended = open_.back();
    open_.pop_back();
    switch (ended.role) {
        case Role::kRoot:
        case Role::kInside:
            return true;
        case Role::kSection:
            ReadSection(element);
            return element->Is("links");
        case Role::kNote:
            FinishHead(ended);
            UpdateToKelpforgeSix(ended.note);
            return false;
        case Role::kValue:
            ReadValue(element, open_.back());
            return false;
        case Role::kSkipped:
            return false;
    }
    return false;
}

// A document's first note element is its root; further top-level notes go into it.
VeskaReader::Open VeskaReader::StartTopNote(XMLItem const* element, XMLAttributes const& attributes) {
    Open started{.role = Role::kSkipped};
    bool root = documentMode_ && made_.empty();
    if (!root && parent_->IsAdornment()) return started;
    Node* note = root ? parent_ : NewNode(element->Kind(), attributes, parent_, elder_, started.restored);
    if (note == nullptr) return started;
    started.role = Role::kNote;
    started.note = note;
    SetAttributes(started, attributes);
    if (root) first_ = note;
    made_.push_back(note);
    if (root) {
        parent_ = note;
        elder_ = nullptr;
    } else if (!documentMode_) {
        elder_ = note;
    }
    return started;
}

VeskaReader::Open VeskaReader::StartChild(Open& parent, XMLItem const* element,
                                          XMLAttributes const& attributes) {
    Open started{.role = Role::kSkipped, .note = parent.note};
    std::string_view kind = element->Kind();
    if (kind == "attribute" || kind == "text" || kind == "rtf" || kind == "rtfd" || kind == "strike" ||
        kind == "pictures") {
        started.role = Role::kValue;
        return started;
    }
    if (kind == "styles" || kind == "script") return started;
    if (parent.note->IsAdornment()) {
        // Adornments hold no notes; their picture is their only content.
        if (kind == "image") hasImage_ = true;
        return started;
    }
    if (!IsNoteElement(kind)) {
        Unexpected(element, element->Parent());
        return started;
    }
    if (parent.level + 1 >= kDeepestNesting) {
        TooDeep();
        return started;
    }
    FinishHead(parent);
    Node* note = NewNode(kind, attributes, parent.note, parent.lastChild, started.restored);
    if (note == nullptr) return started;
    parent.lastChild = note;
    started.role = Role::kNote;
    started.note = note;
    started.level = parent.level + 1;
    SetAttributes(started, attributes);
    return started;
}

void VeskaReader::ReadSection(XMLItem const* element) {
    std::string_view kind = element->Kind();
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
        Unexpected(element, element->Parent());
    }
}

void VeskaReader::ReadValue(XMLItem const* element, Open& note) {
    std::string_view kind = element->Kind();
    if (kind == "attribute")
        SetValue(note, Definition(note.note, element->Get("name")), element->Text());
    else if (kind == "text")
        GetText(element, note.note);
    else if (kind == "rtf")
        GetRTF(element, note.note);
    else if (kind == "rtfd")
        GetRTFD(element, note.note);
    else if (kind == "strike")
        GetStrike(element, note.note);
    else if (element->Son() != nullptr)  // pictures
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

void VeskaReader::Unexpected(XMLItem const* element, XMLItem const* within) {
    std::string message = "Skipped the unexpected element <" + std::string(element->Kind()) + ">";
    if (within != nullptr) message += " in <" + std::string(within->Kind()) + ">";
    message += " while reading the document.";
    Record(message);
}

void VeskaReader::Record(std::string const& message) {
    problems_.push_back(message);
    if (ErrorList* errors = document_->GetErrorList()) errors->AddReadError(message);
}

void VeskaReader::TooDeep() {
    if (tooDeep_) return;
    tooDeep_ = true;
    Record("Skipped the notes nested more than " + std::to_string(kDeepestNesting) +
           " levels deep while reading the document.");
}

Node* VeskaReader::NewNode(std::string_view kind, XMLAttributes const& attributes, Node* parent, Node* elder,
                           bool& restored) {
    Node* note = nullptr;
    if (kind == "adornment") {
        note = NodeMaker(document_).MakeAdornment("", parent, elder);
    } else if (kind == "agent" && parent->IsAgent()) {
        return nullptr;
    } else if (kind == "agent") {
        note = NodeMaker(document_).MakeAgent("", parent, elder);
    } else if (std::optional<NodeID> identity = StoredIdentity(attributes)) {
        // The name and place the element holds are set next, so none are made only to be replaced.
        note = Node::BeginRestore(*identity, parent, elder);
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
    long at = GetPos();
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
    for (auto [name, value] : attributes) {
        if (name == "ID") {
            note.storedNumber = ReadIdentity(value);
            if (note.storedNumber == kMakeIdentity)
                note.storedNumber = static_cast<std::uint32_t>(STime::Now().SecondsSince1970());
            note.numbered = note.storedNumber != 0;
        } else if (name == "proto") {
            note.note->RequestPrototype(std::string(value));
        } else if (name != "Creator" || !note.restored) {
            SetValue(note, Definition(note.note, name), value);
        }
    }
}

void VeskaReader::SetValue(Open& note, Attribute const* attribute, std::string_view text) {
    note.identitySet = note.identitySet || attribute == note.number || attribute == note.creator;
    note.note->Set(attribute, valueText_.assign(text));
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

void VeskaReader::GetText(XMLItem const* element, Node* note) {
    std::string const& text = valueText_.assign(element->Text());
    WriteContent(note, [&text](Content& content) { content.DoSetText(text); });
}

// A note that has both keeps its RTFD.
void VeskaReader::GetRTF(XMLItem const* element, Node* note) {
    std::string const& rtf = valueText_.assign(element->Text());
    WriteContent(note, [&rtf](Content& content) {
        if (!content.HasRTFD()) content.SetRTF(rtf);
    });
}

void VeskaReader::GetRTFD(XMLItem const* element, Node* note) {
    std::string bytes = Base64::Decode(std::string(element->Text()));
    WriteContent(note, [&bytes](Content& content) { content.SetRTFD(bytes); });
}

void VeskaReader::GetStrike(XMLItem const* element, Node* note) {
    std::istringstream in{std::string(element->Text())};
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
            Unexpected(child, element);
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
            Unexpected(child, element);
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
// no children; the root never does, since it has no container to hold an alias. Only the notes just read are
// looked at: a clip leaves the rest of the document alone.
void VeskaReader::MakeAliases() {
    NodeVector proxies;
    auto collect = [this, &proxies](Node* note) {
        if (note->Father() != nullptr && !note->IsAlias() && note->Son() == nullptr &&
            UnsignedValue(note, "Alias") != 0)
            proxies.push_back(note);
    };
    if (documentMode_) {
        if (first_ != nullptr) document_->Apply(collect);
    } else {
        for (Node* top : made_) {
            collect(top);
            for (Node* note = top->Next(); note != nullptr && note != top->Sentinel(); note = note->Next())
                collect(note);
        }
    }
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
            MakeAlias(proxy, original);
            progress = true;
        }
    }
    for (Node* proxy : proxies)
        if (waiting.contains(proxy)) MakeAlias(proxy, nullptr);
}

Node* VeskaReader::FindOriginal(Node* proxy) {
    auto number = static_cast<std::uint32_t>(UnsignedValue(proxy, "Alias"));
    Node* original = documentMode_ ? nullptr : FindClipNote(number);
    return original != nullptr ? original : NodeFinder(document_).Find(number);
}

void VeskaReader::MakeAlias(Node* proxy, Node* original) {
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
        for (auto& [clipNumber, note] : clipNotes_)
            if (note == proxy) note = alias;
    } else {
        std::erase_if(clipNotes_, [proxy](auto const& entry) { return entry.second == proxy; });
    }
    for (Node*& note : made_)
        if (note == proxy) note = alias;
    made_.Remove(nullptr);
    if (first_ == proxy) first_ = alias != nullptr ? alias : made_.First();
    delete proxy;
}

void VeskaReader::ResolvePrototypes() {
    NodeFinder finder(document_);
    document_->Apply([&finder](Node* note) {
        std::string request = note->GetPrototypeRequest();
        if (request.empty() || note->GetPrototype() != nullptr) return;
        // Any note may serve as a prototype, marked or not, as when the prototype is set by name.
        Node* prototype = finder.FindPrototypeNamed(request);
        if (prototype == nullptr) prototype = finder.FindNodeNamed(request);
        if (prototype != nullptr && prototype != note) note->SetPrototype(prototype->GetOriginal());
    });
}

}  // namespace weft
