#include "formats/document/VeskaWriter.h"

#include <absl/container/flat_hash_set.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <thread>

#include "formats/document/PieceLine.h"
#include "formats/settings/AbstractPrefs.h"
#include "foundation/data/Base64.h"
#include "foundation/files/FileReplacement.h"
#include "model/agents/StampList.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/Colors.h"
#include "model/attributes/DocumentSettings.h"
#include "model/attributes/Props.h"
#include "model/changes/StChanges.h"
#include "model/collections/NodeVector.h"
#include "model/document/Hypertext.h"
#include "model/document/MacroList.h"
#include "model/links/Link.h"
#include "model/links/LinkBundle.h"
#include "model/links/LinkManager.h"
#include "model/links/LinkTypes.h"
#include "model/nodes/Adornment.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeID.h"
#include "model/nodes/NodeText.h"
#include "model/nodes/StructureLock.h"
#include "model/text/Content.h"
#include "weftwander/Version.h"

namespace weft {
namespace {

constexpr char kFormatVersion[] = "2";
constexpr char kFormatRevision[] = "9";
// The room a save's stream starts with, for the text written between the notes' pieces.
constexpr std::size_t kStreamRoom = 2 << 20;
// How many steps of the notes' walk make one piece of their text: about a thousand notes, one
// write for many of them, and work enough for a helper to outweigh handing it over.
constexpr std::size_t kStepsPerPiece = 2048;
// The most threads beside the calling one that make the notes' text of a large document.
constexpr unsigned kMostHelpers = 3;
// Up to this many notes the calling thread makes their text alone unless told otherwise: the
// work is a millisecond or two, about what starting helpers and waking them costs. Above it,
// even a save of ten thousand notes, a few milliseconds of text, is a fifth shorter with them.
constexpr int kNotesForHelpers = 4'096;
// The room a piece's text starts with for each step: enough for a note of a few values and a
// line of text, so most pieces never grow; a piece of longer notes grows as it must.
constexpr std::size_t kRoomPerStep = 256;
// A writer on another thread makes the notes' text in rounds of this many steps, a few
// hundredths of a second each, and lets the structure lock go between them, so that an edit
// of the tree waits for a round at most, never for the whole save.
constexpr std::size_t kStepsPerRound = 8 * kStepsPerPiece;
// How many times such a writer starts again when the tree changed while it let go, before it
// holds the lock to the end.
constexpr int kMostRestarts = 3;
// A note is seldom in cache when its turn comes, and the steps say which come next: their
// fields are fetched a few steps ahead, their values once the fields saying where they are
// have arrived.
constexpr std::size_t kFetchAhead = 8;
constexpr std::size_t kValuesAhead = 4;

void AppendUnsigned(std::string& out, std::uint32_t number) {
    std::array<char, 16> digits{};
    auto result = std::to_chars(digits.data(), digits.data() + digits.size(), number);
    out.append(digits.data(), result.ptr);
}

// The shortest decimal that reads back as the same double, so a frame with fractions comes
// back whole.
void AppendNumber(std::string& out, double number) {
    std::array<char, 32> digits{};
    auto result = std::to_chars(digits.data(), digits.data() + digits.size(), number);
    out.append(digits.data(), result.ptr);
}

std::string FrameText(SRect const& frame) {
    std::string text = SRect::kRectangleTag;
    for (double number : {frame.Left(), frame.Top(), frame.Right(), frame.Bottom()}) {
        text += ' ';
        AppendNumber(text, number);
    }
    return text + SRect::kEndTag;
}

// One step of writing the notes: a note's element opened with its values and texts, or closed
// after its children.
struct NoteStep {
    Node const* note;
    bool close;
};

// A note is written unless it is hidden or an alias of a note that is gone or hidden; its
// children go with it.
bool IsWritten(Node const* note) {
    if (note->IsHidden()) return false;
    if (!note->IsAlias()) return true;
    Node const* original = note->GetOriginal();
    return original != nullptr && original != note && !original->IsHidden();
}

// The steps of writing a note and its descendants, a number at a time: down from the top
// through the first child of each note written, then on to the next sibling once a note's
// children are done. The notes whose elements are still open wait on an explicit stack, since
// notes nest as deep as a document likes.
class NoteWalk {
public:
    explicit NoteWalk(Node const* top) : top_(top), next_(top) {}

    bool Over() const { return over_; }

    // Appends up to `count` further steps; none once the walk is over.
    void Take(std::vector<NoteStep>& steps, std::size_t count) {
        for (std::size_t taken = 0; taken < count && !over_;) {
            if (next_ != nullptr) {
                if (IsWritten(next_)) {
                    steps.push_back({next_, false});
                    ++taken;
                    open_.push_back(next_);
                    next_ = next_->Son();
                } else {
                    over_ = next_ == top_;
                    next_ = next_->Brother();
                }
                continue;
            }
            if (open_.empty()) {
                over_ = true;
                break;
            }
            Node const* done = open_.back();
            open_.pop_back();
            steps.push_back({done, true});
            ++taken;
            over_ = done == top_;
            next_ = done->Brother();
        }
    }

private:
    Node const* top_;
    Node const* next_;
    std::vector<Node const*> open_;
    bool over_ = false;
};

using NoteSet = absl::flat_hash_set<Tree const*>;

// The note is one of the notes or descends from one. A walk up the note's ancestors, each
// looked up, keeps copying many notes linear in their number.
bool IsBelowAny(Node const* note, NoteSet const& notes) {
    for (Tree const* step = note; step != nullptr; step = step->Father()) {
        if (notes.contains(step)) return true;
        if (step->IsRoot()) return false;
    }
    return false;
}

// A writer on the main thread pauses the document's agents, and resumes them even when it
// fails; the changes reported meanwhile reach the views once, when it is done. A writer on
// another thread does neither: only the main thread pauses the agents, and a batch held there
// would keep every notice of the main thread's edits from the views until the save ends.
class Pause {
public:
    Pause(Hypertext* document, bool onMainThread) {
        if (!onMainThread) return;
        document->WillWrite();
        document_ = document;
        batch_.emplace(document);
    }
    ~Pause() {
        if (document_ != nullptr) document_->DidWrite();
    }
    Pause(Pause const&) = delete;
    Pause& operator=(Pause const&) = delete;

private:
    std::optional<StChanges> batch_;
    Hypertext* document_ = nullptr;
};

NoteSet SetOf(NodeVector const& notes) {
    NoteSet set;
    set.reserve(notes.size());
    for (Node const* note : notes)
        if (note != nullptr) set.insert(note);
    return set;
}

}  // namespace

VeskaWriter::VeskaWriter(Hypertext* document, VeskaRequests requests)
    : document_(document), requests_(std::move(requests)) {}

// Notes numbered afresh take their numbers in order, and a single piece needs no one.
unsigned VeskaWriter::HelpersForNotes(std::uint32_t counter) const {
    int const notes = document_->CellCount();
    if (counter != 0 || static_cast<std::size_t>(notes) <= kStepsPerPiece) return 0;
    if (helpers_) return *helpers_;
    if (notes <= kNotesForHelpers) return 0;
    return std::min(kMostHelpers, std::max(std::thread::hardware_concurrency(), 1u) - 1);
}

void VeskaWriter::Write(std::ostringstream& stream) {
    Pause const pause(document_, !beforeNotes_);
    for (int attempt = 0; !WriteOnce(stream, attempt < kMostRestarts); ++attempt) stream.str({});
    stream.flush();
}

// The sections around the notes and the links are written under one hold of the structure
// lock. A writer whose sections were taken, which writes on another thread, makes the notes'
// text in rounds and lets the lock go between them; false when the tree may have changed
// meanwhile, and what was written is to be thrown away.
bool VeskaWriter::WriteOnce(std::ostringstream& stream, bool mayLetGo) {
    std::shared_lock structure(document_->Structure());
    std::uint32_t counter = 0;
    Begin(stream);
    if (beforeNotes_)
        stream << *beforeNotes_;
    else
        WriteBeforeNotes();
    for (Node const* top = document_->Root(); top != nullptr; top = top->Brother())
        if (!WriteWalk(top, counter, beforeNotes_ && mayLetGo ? &structure : nullptr)) return false;
    WriteLinks();
    if (afterLinks_)
        stream << *afterLinks_;
    else
        WriteAfterLinks();
    End();
    return true;
}

void VeskaWriter::TakeSectionsAroundNotes() {
    WriteBeforeNotes();
    beforeNotes_ = TakeOwnText();
    WriteAfterLinks();
    afterLinks_ = TakeOwnText();
}

void VeskaWriter::WriteBeforeNotes() {
    WriteAttributes();
    WriteColorTable();
    WriteStamps();
    WriteLinkTypes();
}

void VeskaWriter::WriteAfterLinks() {
    WriteMacros();
    WritePreferences();
    WriteWindows();
    WriteUtilityWindows();
    WriteTabs();
    WriteSearches();
}

std::string VeskaWriter::TakeOwnText() {
    std::string text = std::move(OutputStream()).str();
    OutputStream().str({});
    return text;
}

bool VeskaWriter::Save(std::string const& path) {
    Pause const pause(document_, !beforeNotes_);
    for (int attempt = 0;; ++attempt) {
        FileReplacement file(path);
        std::string buffer;
        buffer.reserve(kStreamRoom);
        std::ostringstream text(std::move(buffer));
        file_ = &file;
        bool const whole = WriteOnce(text, attempt < kMostRestarts);
        file_ = nullptr;
        if (whole) return Drain(file) && file.Commit();
    }
}

// The text written so far goes to the file and the stream starts again in the same memory, so a
// large document never sits whole in memory.
bool VeskaWriter::Drain(FileReplacement& file) {
    std::string written = std::move(OutputStream()).str();
    bool const good = file.Write(written);
    written.clear();
    OutputStream().str(std::move(written));
    return good;
}

void VeskaWriter::ToClip(std::ostringstream& stream, Node const* note) {
    if (note == nullptr) return;
    std::shared_lock structure(document_->Structure());
    note = note->GetOriginal();
    Begin(stream);
    std::uint32_t counter = NodeID::NextID();
    identities_.clear();
    WriteNode(note, counter);
    WriteLinks(note);
    End();
}

void VeskaWriter::ToClip(std::ostringstream& stream, NodeVector const& notes) {
    document_->UpdateOutlineOrder();
    std::shared_lock structure(document_->Structure());
    NodeVector sorted = notes;
    sorted.SortByOutlineOrder();
    NodeVector kept;
    NoteSet keptSet;
    for (Node* note : sorted) {
        if (note != nullptr && IsBelowAny(note, keptSet)) continue;
        kept.Add(note);
        if (note != nullptr) keptSet.insert(note);
    }
    Begin(stream);
    std::uint32_t counter = NodeID::LastID();
    identities_.clear();
    for (Node const* note : kept) {
        if (note != nullptr) WriteNode(note, counter);
        ++counter;  // leaves a gap between the subtrees of two copied notes
    }
    WriteLinks(notes);
    End();
}

std::uint32_t VeskaWriter::UpdateLinkID(std::uint32_t id) const {
    auto found = identities_.find(id);
    return found == identities_.end() ? id : found->second;
}

void VeskaWriter::Begin(std::ostringstream& stream) {
    Using(stream);
    XMLHeader();
    Open("kelpforge");
    Put("version", kFormatVersion);
    Put("revision", kFormatRevision);
    Put("savedBy", kShortVersion);
    EndTag(false);
}

void VeskaWriter::End() {
    Close("kelpforge");
}

// The notes' text is made in pieces apart from the stream, each about a thousand notes, and
// handed to the stream, or while saving straight to the file, in order. A large document's
// pieces are made several at once on helper threads, unless the notes are numbered afresh,
// which takes them in order.
void VeskaWriter::WriteNode(Node const* top, std::uint32_t& counter) {
    WriteWalk(top, counter, nullptr);
}

// Given the caller's hold, the walk lets it go after each round and takes it back; it ends,
// false, when the lock was taken exclusively meanwhile, as the notes it stands on may have
// moved or gone.
bool VeskaWriter::WriteWalk(Node const* top, std::uint32_t& counter, std::shared_lock<StructureLock>* letGo) {
    // Each on cache lines of its own, as the threads fill their pieces side by side.
    struct alignas(64) Piece {
        std::vector<NoteStep> steps;
        std::string text;
    };
    unsigned const helpers = HelpersForNotes(counter);
    std::vector<Piece> pieces(2 * (helpers + 1));
    NoteWalk walk(top);
    StructureLock const& structure = document_->Structure();
    std::size_t taken = 0;  // steps taken in this round
    auto fill = [&](std::size_t slot) {
        if (letGo != nullptr && taken >= kStepsPerRound) return false;
        std::vector<NoteStep>& steps = pieces[slot].steps;
        steps.clear();
        walk.Take(steps, kStepsPerPiece);
        taken += steps.size();
        pieces[slot].text.clear();
        pieces[slot].text.reserve(steps.size() * kRoomPerStep);
        return !steps.empty();
    };
    auto make = [&](std::size_t slot) {
        // A helper reads the notes under the hold this thread keeps for it.
        StructureLock::Borrowed hold(structure);
        Piece& piece = pieces[slot];
        std::vector<NoteStep> const& steps = piece.steps;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (i + kFetchAhead < steps.size()) steps[i + kFetchAhead].note->Prefetch();
            if (i + kValuesAhead < steps.size()) steps[i + kValuesAhead].note->PrefetchValues();
            auto [note, close] = steps[i];
            if (close)
                piece.text.append("</").append(note->XMLKind()).append(">\n");
            else
                OpenNode(note, counter, piece.text);
        }
    };
    auto pass = [&](std::size_t slot) { PassText(pieces[slot].text); };
    for (;;) {
        taken = 0;
        PieceLine::Run(helpers, pieces.size(), {.fill = fill, .make = make, .pass = pass});
        if (letGo == nullptr || walk.Over()) return true;
        std::uint64_t const exclusive = structure.ExclusiveHolds();
        letGo->unlock();
        letGo->lock();
        if (structure.ExclusiveHolds() != exclusive) return false;
    }
}

// While saving, the notes' text goes straight to the file after what the stream holds, never
// copied into the stream.
void VeskaWriter::PassText(std::string const& text) {
    if (file_ != nullptr) {
        Drain(*file_);
        file_->Write(text);
    } else {
        OutputStream().write(text.data(), static_cast<std::streamsize>(text.size()));
    }
}

// A note's tag, values and texts. A counter of 0 is only read, so several threads may share it.
void VeskaWriter::OpenNode(Node const* note, std::uint32_t& counter, std::string& text) {
    bool const alias = note->IsAlias();
    NodeID const identity = note->GetID();
    std::uint32_t id = identity.GetID();
    if (counter != 0) {
        identities_[id] = counter;
        id = counter++;
    }
    text.append("<").append(note->XMLKind()).append(" ID=\"");
    AppendUnsigned(text, id);
    text += "\" Creator=\"";
    // The identity's creator, which links name too; the root has no value of its own.
    AppendValue(text, identity.GetCreator());
    text += "\" ";
    if (Node const* prototype = note->GetPrototype();
        prototype != nullptr && !prototype->IsHidden() && !alias) {
        text += "proto=\"";
        AppendValue(text, prototype->Name());
        // The name alone may also be an earlier note's, which a reader would take instead.
        text += "\" protoID=\"";
        AppendUnsigned(text, prototype->GetWeftwanderID());
        text += "\" protoCreator=\"";
        AppendValue(text, prototype->Creator());
        text += "\" ";
    }
    text += ">\n";
    note->AppendProperties(text);
    if (note->IsAdornment()) AppendPicture(text, note);
    if (!alias) AppendNoteText(text, note);
}

void VeskaWriter::AppendPicture(std::string& out, Node const* note) {
    auto const* adornment = dynamic_cast<Adornment const*>(note);
    std::string const picture = adornment != nullptr ? adornment->GetPicture() : std::string();
    if (!picture.empty()) out.append("<image >").append(Base64::Encode(picture)).append("</image>\n");
}

// Most notes hold plain text alone, which goes into the document's text straight from the note.
void VeskaWriter::AppendNoteText(std::string& out, Node const* note) {
    NodeText text(note);
    bool plain = false;
    text.ReadContent([&out, &plain](Content const& content) {
        plain = !content.StoredText().empty() && !content.HasRTF() && !content.HasRTFD() &&
                content.GetStrike().empty();
        if (!plain) return;
        out += "<text >";
        XMLWriter::AppendText(out, content.StoredText());
        out += "</text>\n";
    });
    if (plain) return;
    NodeText::Stored const stored = text.GetStored();
    // Without plain text, whether rich text shows anything takes reading it.
    if (stored.text.empty() && !text.HasText()) return;
    out += "<text >";
    XMLWriter::AppendText(out, stored.text);
    out += "</text>\n";
    if (!stored.rtfd.empty()) out.append("<rtfd >").append(Base64::Encode(stored.rtfd)).append("</rtfd>\n");
    if (!stored.rtf.empty()) {
        out += "<rtf >";
        XMLWriter::AppendText(out, stored.rtf);
        out += "</rtf>\n";
    }
    if (!stored.strike.empty()) {
        out += "<strike >";
        for (TextSpan const& span : stored.strike)
            out.append(std::to_string(span.Start()))
                .append(" ")
                .append(std::to_string(span.Length()))
                .append(" ");
        out += "</strike>\n";
    }
}

void VeskaWriter::WriteAttributes() {
    if (Props* registry = document_->AttributeStorage()) WriteAttribute(registry->Root());
}

void VeskaWriter::WriteAttribute(Attribute const* attribute) {
    if (attribute == nullptr || !attribute->IsValid() || attribute->IsHidden()) return;
    Open("attrib");
    Put("Name", attribute->Name());
    if (Attribute const* parent = attribute->Father()) Put("parent", parent->Name());
    PutBoolean("editable", attribute->IsEditable());
    PutBoolean("visibleInEditor", attribute->VisibleInEditor());
    if (attribute->IsPreferenceAttribute()) PutUnsigned("kind", static_cast<unsigned>(attribute->GetKind()));
    if (attribute->GetType() != Attribute::kString)
        PutUnsigned("type", static_cast<unsigned>(attribute->GetType()));
    if (attribute->IsSequential()) PutBoolean("sequential", true);
    if (!attribute->CanInherit()) PutBoolean("canInherit", false);
    if (std::string suggested = attribute->SuggestedValues(); !suggested.empty()) Put("suggested", suggested);
    if (std::string description = attribute->Description(); !description.empty())
        Put("description", description);
    Put("default", attribute->GetDefaultValueAsXML(document_));
    EndTag(false);
    for (Attribute const* child = attribute->Son(); child != nullptr; child = child->Brother())
        WriteAttribute(child);
    Close("attrib");
}

void VeskaWriter::WriteColorTable() {
    if (Colors* colours = document_->GetColorTable()) colours->ToXML(*this);
}

void VeskaWriter::WriteStamps() {
    if (!document_->IsVeska()) return;
    if (auto stamps = document_->GetStamps()) stamps->ToXML(*this);
}

void VeskaWriter::WriteLinkTypes() {
    if (auto types = document_->GetLinkTypes()) types->ToXML(*this);
}

void VeskaWriter::WritePreferences() {
    if (auto const* settings = dynamic_cast<AbstractPrefs const*>(document_->GetPreferences()))
        settings->ToXML(*this);
}

void VeskaWriter::WriteWindows() {
    Open("windows");
    EndTag(false);
    for (WindowRequest const& window : requests_.windows.windows) {
        Open("window");
        Put("bounds", FrameText(window.bounds));
        PutBoolean("ruler", window.ruler);
        EndTag(false);
        WriteTabElements(window.tabs);
        Close("window");
    }
    Close("windows");
}

void VeskaWriter::WriteUtilityWindows() {
    Open("utilityWindows");
    EndTag(false);
    for (UtilityWindowRequest const& window : requests_.utilityWindows.windows) {
        Open("window");
        Put("bounds", FrameText(window.bounds));
        PutUnsigned("ID", window.id);
        EndTag(false);
        Close("window");
    }
    Close("utilityWindows");
}

void VeskaWriter::WriteTabElements(std::vector<TabRequest> const& tabs) {
    Open("tabs");
    EndTag(false);
    for (TabRequest const& tab : tabs) {
        Open("tab");
        for (auto const& [name, value] : tab.attributes) Put(name, value);
        Close();
    }
    Close("tabs");
}

void VeskaWriter::WriteLinks() {
    Open("links");
    EndTag(false);
    if (auto links = document_->Links())
        for (Link const* link : links->All())
            if (!link->IsHidden()) WriteLink(link);
    Close("links");
}

void VeskaWriter::WriteLinks(Node const* note) {
    Open("links");
    EndTag(false);
    if (auto links = document_->Links())
        for (Link const* link : links->All())
            if (!link->IsHidden() && link->Source() != nullptr && link->Source()->IsDescendedFrom(note))
                WriteLink(link);
    Close("links");
}

void VeskaWriter::WriteLinks(NodeVector const& notes) {
    Open("links");
    EndTag(false);
    NoteSet const copied = SetOf(notes);
    if (auto links = document_->Links())
        for (Link const* link : links->All())
            if (!link->IsHidden() && link->Source() != nullptr && IsBelowAny(link->Source(), copied))
                WriteLink(link);
    Close("links");
}

void VeskaWriter::WriteLink(Link const* link) {
    link->ToXML(*this, [this](std::uint32_t id) { return UpdateLinkID(id); });
}

void VeskaWriter::WriteMacros() {
    if (auto macros = document_->GetMacros()) macros->ToXML(*this);
}

void VeskaWriter::WriteTabs() {
    if (requests_.tabs) WriteTabElements(requests_.tabs->tabs);
}

void VeskaWriter::WriteSearches() {
    if (!requests_.searches) return;
    Open("searches");
    EndTag(false);
    for (std::string const& search : requests_.searches->searches)
        OutputStream() << "<search>" << ToXML(search, true) << "</search>\n";
    Close("searches");
}

}  // namespace weft
