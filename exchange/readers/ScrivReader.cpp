/*
 * Turns a project package into notes in two stages. The constructor finds and parses the project
 * file; ImportTo loads the label, status and keyword tables, makes attributes for the custom
 * fields, then walks the binder, making notes and filling them from XML elements and per-item
 * files. What cannot be applied during the walk waits in members: card positions by identifier,
 * and memos for links and references. CreateTextLinks runs last, when the targets exist, and
 * resolves the memos by identifier. File contents are read through FileDataFor and Find, which
 * give an empty result instead of an error.
 */
#include "exchange/readers/ScrivReader.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <type_traits>

#include "actions/notes/NodeCreateAction.h"
#include "exchange/readers/ImportGuards.h"
#include "foundation/richtext/Rtf.h"
#include "foundation/xml/XMLItem.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/AttributeType.h"
#include "model/changes/StChanges.h"
#include "model/document/Hypertext.h"
#include "model/expressions/SetList.h"
#include "model/links/LinkRecord.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodeName.h"
#include "model/nodes/NodeText.h"

namespace fs = std::filesystem;

namespace weft {

namespace {

// A number at the front of text, after blanks; at moves past what was read. Nothing when no
// number is there.
template <typename Number>
std::optional<Number> ReadNumber(std::string_view text, std::size_t& at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    // On failure the position stays just past the blanks. Floating-point parsing also accepts
    // words such as "inf" and "nan", which is why the result is tested for being finite before it
    // is returned.
    Number number{};
    auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), number);
    if (error != std::errc()) return std::nullopt;
    at = static_cast<std::size_t>(end - text.data());
    if constexpr (std::is_floating_point_v<Number>)
        if (!std::isfinite(number)) return std::nullopt;
    return number;
}

// Two numbers with one separator character between them; nothing when either does not read.
template <typename Number>
std::optional<std::pair<Number, Number>> ReadPair(std::string_view text) {
    std::size_t at = 0;
    std::optional<Number> const first = ReadNumber<Number>(text, at);
    // The first number must be followed by something, for the next step skips one character as the
    // separator without looking at what it is. "12,5" gives 12 and 5, while "12" alone gives
    // nothing.
    if (!first || at >= text.size()) return std::nullopt;
    ++at;
    std::optional<Number> const second = ReadNumber<Number>(text, at);
    if (!second) return std::nullopt;
    return std::pair{*first, *second};
}

// A corkboard position: a part that does not read gives 0.
std::pair<double, double> ReadPosition(std::string_view text) {
    std::size_t at = 0;
    double const x = ReadNumber<double>(text, at).value_or(0);
    double y = 0;
    // A text that ends after the first number keeps y at 0: "3.5" gives (3.5, 0) and "3.5,2" gives
    // (3.5, 2).
    if (at < text.size()) {
        ++at;
        y = ReadNumber<double>(text, at).value_or(0);
    }
    return {x, y};
}

// The path of an item's file in the documents folder; empty for an identifier that is not one
// plain name, so that no identifier reaches outside that folder.
std::string DocPath(std::string const& id, char const* suffix) {
    // The empty path needs no check by callers, because Find matches no file for it and
    // FileDataFor then returns no bytes. Identifier "12" with ".rtf" gives "/Files/Docs/12.rtf".
    if (id.empty() || id == "." || id == ".." || id.find('/') != std::string::npos) return {};
    return "/Files/Docs/" + id + suffix;
}

// The paragraphs of the text with a plain style of no indents, as the import gives every text.
platform::AttributedString WithPlainParagraphs(platform::AttributedString const& text) {
    platform::AttributedString plain;
    // The text is rebuilt run by run so that character attributes survive while the paragraph
    // style is reset. Runs with an attachment have to be appended by their own call, since copying
    // their characters as text would not carry the attachment over.
    for (auto const& run : text.Runs()) {
        platform::TextAttributes attributes = run.attributes;
        attributes.paragraph = platform::ParagraphStyle{};
        if (attributes.attachment)
            plain.AppendAttachment(attributes.attachment, attributes);
        else
            plain.Append(std::string_view(text.Text()).substr(run.start, run.length), attributes);
    }
    return plain;
}

}  // namespace

ScrivReader::ScrivReader(fs::path package) : package_(std::move(package)) {
    std::error_code error;
    // The first regular file whose name contains ".scrivx" decides the outcome, even if it does
    // not parse; no other candidate is tried. Directory order is unspecified, so with several such
    // files the choice is not fixed.
    for (fs::directory_iterator it(package_, error), end; !error && it != end; it.increment(error)) {
        std::string const name = it->path().filename().string();
        if (name.find(".scrivx") == std::string::npos) continue;
        // The status is taken without following links, so a symbolic link is passed over even when
        // it points to a regular file.
        if (!fs::is_regular_file(fs::symlink_status(it->path(), error))) continue;
        std::string const bytes = FileDataFor("/" + name);
        parsed_ = Parse(bytes);
        if (!parsed_) problem_ = ErrorMessage();
        return;
    }
    // Reached only when no candidate was found, so it cannot overwrite a parse error.
    problem_ = "The package holds no project file.";
}

fs::path ScrivReader::Find(std::string const& path) const {
    fs::path at = package_;
    std::error_code error;
    std::istringstream parts(path);
    std::string part;
    bool any = false;
    // Walks the path one part at a time. Empty parts are skipped, so the leading slash of
    // "/Files/Docs/12.rtf" does no harm and the path stays relative to the package. Checking every
    // step, not just the finished path, is what catches a link used as a folder on the way.
    while (std::getline(parts, part, '/')) {
        if (part.empty()) continue;
        // Each part must be an entry of the folder reached so far, by its exact name.
        if (part == "." || part == ".." || !fs::is_directory(fs::symlink_status(at, error))) return {};
        fs::path const next = at / part;
        fs::file_status const status = fs::symlink_status(next, error);
        if (error || !fs::exists(status) || fs::is_symlink(status)) return {};
        at = next;
        any = true;
    }
    // A path with no real part, such as "" or "/", would otherwise stand for the package folder
    // itself.
    if (!any || !fs::is_regular_file(fs::symlink_status(at, error))) return {};
    return at;
}

bool ScrivReader::HasFile(std::string const& path) const {
    return !Find(path).empty();
}

std::string ScrivReader::FileDataFor(std::string const& path) const {
    fs::path const file = Find(path);
    if (file.empty()) return {};
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty string, the same as a missing one, so callers
    // cannot tell the two apart.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

XMLItem* ScrivReader::Settings(std::string_view name) const {
    // The parse flag is tested first, so after a failed parse every settings lookup gives null and
    // ImportTo stops at the missing binder.
    return parsed_ && GetRoot() != nullptr ? GetRoot()->First(name) : nullptr;
}

XMLItem* ScrivReader::Binder() const {
    return Settings("Binder");
}

XMLItem* ScrivReader::LabelSettings() const {
    return Settings("LabelSettings");
}

XMLItem* ScrivReader::StatusSettings() const {
    return Settings("StatusSettings");
}

XMLItem* ScrivReader::KeywordSettings() const {
    return Settings("Keywords");
}

ScrivLabels ScrivReader::ImportLabels() {
    // Clearing first keeps entries of an earlier call, and those that Get added, out of the new
    // list. The caller receives a copy; the member is what the binder walk consults.
    labels_.clear();
    labels_.FromXML(LabelSettings());
    return labels_;
}

ScrivStatuses ScrivReader::ImportStatuses() {
    statuses_.clear();
    statuses_.FromXML(StatusSettings());
    return statuses_;
}

ScrivKeywords ScrivReader::ImportKeywords() {
    keywords_.clear();
    keywords_.FromXML(KeywordSettings());
    return keywords_;
}

bool ScrivReader::ImportTo(Hypertext* document) {
    if (document == nullptr) return false;
    if (Binder() == nullptr) {
        // A message left by the constructor is kept, as it names the more basic cause.
        if (problem_.empty()) problem_ = "The project has no binder.";
        return false;
    }
    // These tables must be filled before the binder is walked, because items refer to labels,
    // statuses and keywords by number alone.
    ImportLabels();
    ImportStatuses();
    ImportKeywords();
    StChanges batch(document);
    // Runs before any note is made, so the attributes exist by the time the items' custom values
    // are set.
    ImportCustomMetadata(document);
    if (XMLItem* first = Binder()->Son()) ImportBinderTo(first, document->Root());
    if (tooDeep_) ReportTooDeep(document->Root());
    // Links wait until the whole outline stands, since an item may refer to one that comes later
    // in the binder.
    return CreateTextLinks(document);
}

void ScrivReader::ImportCustomMetadata(Hypertext* document) {
    XMLItem* settings = Settings("CustomMetaDataSettings");
    if (settings == nullptr) return;
    AttributeInfo info(document);
    for (XMLItem* field : settings->Children()) {
        if (!field->Is("MetaDataField")) continue;
        std::string const name(field->Get("ID"));
        // An attribute the document already has is left alone, with its own type; only unknown
        // fields become new string attributes.
        if (name.empty() || info.HasAttribute(name)) continue;
        NodeMaker(document).MakeAttribute(name, "User", true, AttributeType::kString);
    }
}

void ScrivReader::IdentifyTemplateFolder() {
    if (XMLItem* folder = Settings("TemplateFolderID")) templateFolderID_ = std::string(folder->Text());
}

void ScrivReader::ImportBinderTo(XMLItem* item, Node* parent) {
    ImportBinderTo(item, parent, 1);
}

void ScrivReader::ImportBinderTo(XMLItem* item, Node* parent, int depth) {
    // Done here, and not in ImportTo, so the folder's identifier is also known when the walk is
    // started directly on some item.
    IdentifyTemplateFolder();
    for (; item != nullptr; item = item->Brother()) {
        // Each note is placed after the present youngest son, which keeps the binder's order. That
        // is also why the new note can be fetched as the parent's youngest son afterwards.
        NodeCreateAction create("", parent, parent->YoungestSon(), nullptr);
        create.Redo();
        Node* note = parent->YoungestSon();
        if (note == nullptr) continue;
        // The item is set up before its children are visited. Its corkboard holds the positions of
        // the children's cards, and they look these up when their own turn comes.
        SetupKelpforgeNode(item, note);
        // An empty Children element is ignored, so it cannot raise the depth flag. At the depth
        // limit the item itself is still made and only its descendants are left out; the flag lets
        // ImportTo report that once, after the walk.
        if (XMLItem* children = item->First("Children"); children != nullptr && children->Son() != nullptr) {
            if (depth < kMaxImportDepth)
                ImportBinderTo(children->Son(), note, depth + 1);
            else
                tooDeep_ = true;
        }
    }
}

std::string ScrivReader::ScrivenerType(XMLItem const* item) const {
    return std::string(item->Get("Type"));
}

void ScrivReader::SetupKelpforgeNode(XMLItem const* item, Node* note) {
    if (XMLItem* title = item->First("Title")) NodeName(note).SetName(std::string(title->Text()));
    std::string const id(item->Get("ID"));
    std::string const type = ScrivenerType(item);
    // The identifier has to be stored before the text is imported: ImportText and its helpers take
    // it from the note to name their files, and CreateTextLinks later finds the note by it.
    note->Set("ScrivenerID", id);
    note->Set("ScrivenerType", type);
    if (!id.empty() && id == templateFolderID_) note->SetBoolean("ScrivenerTemplateFolder", true);
    // Present only if a corkboard read earlier in the walk listed this item. A card at "2.5,4"
    // puts the note at Xpos 25 and Ypos 40.
    if (auto found = positions_.find(id); found != positions_.end()) {
        note->SetDouble("Xpos", found->second.first * 10);
        note->SetDouble("Ypos", found->second.second * 10);
        note->SetDouble("Width", 10);
        note->SetDouble("Height", 6);
    }
    ImportMetadata(item->First("MetaData"), note);
    ImportCorkboard(item->First("CorkboardAndOutliner"), note);
    ImportKeywords(item->First("Keywords"), note);
    ImportReferences(item->First("References"), note);
    if (type == "Text")
        ImportText(note);
    else if (type == "Image")
        ImportImage(note);
}

void ScrivReader::ImportMetadata(XMLItem* metadata, Node* note) {
    if (metadata == nullptr) return;
    ImportMetadataLabel(metadata, note);
    ImportMetadataStatus(metadata, note);
    ImportFlag(metadata, note, "PageBreakBefore", "ScrivenerPageBreakBefore");
    ImportFlag(metadata, note, "IncludeInCompile", "ScrivenerIncludeInCompile");
    ImportFlag(metadata, note, "CompileAsIs", "ScrivenerCompileAsIs");
    ImportString(metadata, note, "FileExtension", "ScrivenerFileExtension");
    ImportFlag(metadata, note, "ShowSynopsisImage", "ScrivenerShowSynopsisImage");
    ImportString(metadata, note, "IndexCardFileExtension", "ScrivenerIndexCardFileExension");
    ImportFlag(metadata, note, "IgnoresTitlePrefixAndSuffix", "ScrivenerIgnoresTitlePrefixAndSuffix");
    ImportString(metadata, note, "IconFileName", "ScrivenerIconFileName");
    ImportString(metadata, note, "PreferredExternalApplication", "ScrivenerPreferredExternalApplication");
    ImportCustomMetadata(metadata, note);
}

void ScrivReader::ImportMetadataLabel(XMLItem* metadata, Node* note) {
    // Only a label named by the item itself colours the note. When the default label is used, its
    // number and title are stored but Color is not touched.
    if (XMLItem* labelID = metadata->First("LabelID")) {
        ScrivLabel const& label = labels_.Get(labelID->TextAsInt());
        note->SetLong("ScrivenerLabelID", label.id);
        note->Set("ScrivenerLabel", label.title);
        note->Set("Color", label.color.AsString());
    } else {
        int const id = labels_.DefaultLabelID();
        note->SetLong("ScrivenerLabelID", id);
        note->Set("ScrivenerLabel", labels_.Get(id).title);
    }
}

void ScrivReader::ImportMetadataStatus(XMLItem* metadata, Node* note) {
    XMLItem* statusID = metadata->First("StatusID");
    // A missing element means the default status, whereas one that is present is used even if its
    // number is not listed; the title is then empty.
    int const id = statusID != nullptr ? statusID->TextAsInt() : statuses_.DefaultLabelID();
    note->SetLong("ScrivenerStatusID", id);
    note->Set("ScrivenerStatus", statuses_.Get(id).title);
}

void ScrivReader::ImportFlag(XMLItem* parent, Node* note, char const* element, char const* attribute) {
    // Only the exact text "Yes" counts. Anything else leaves the attribute unset rather than
    // storing false, so the note keeps whatever value it had.
    if (XMLItem* flag = parent->First(element); flag != nullptr && flag->Text() == "Yes")
        note->SetBoolean(attribute, true);
}

void ScrivReader::ImportString(XMLItem* parent, Node* note, char const* element, char const* attribute) {
    // An element that is present but empty still sets the attribute, to an empty string; only a
    // missing one leaves it alone.
    if (XMLItem* text = parent->First(element)) note->Set(attribute, std::string(text->Text()));
}

void ScrivReader::ImportCustomMetadata(XMLItem* metadata, Node* note) {
    XMLItem* custom = metadata->First("CustomMetaData");
    if (custom == nullptr) return;
    for (XMLItem* item : custom->Children()) {
        if (!item->Is("MetaDataItem")) continue;
        XMLItem* field = item->First("FieldID");
        XMLItem* value = item->First("Value");
        // An item needs both its field name and its value; with either missing it is skipped and
        // the rest are still read.
        if (field == nullptr || value == nullptr) continue;
        std::string const name(field->Text());
        // A field named after something the program runs is never filled from a project.
        if (MaySetFromImport(note->GetHypertext(), name)) note->Set(name, std::string(value->Text()));
    }
}

void ScrivReader::ImportCorkboard(XMLItem* corkboard, Node* note) {
    XMLItem* settings = corkboard != nullptr ? corkboard->First("CorkboardSettings") : nullptr;
    if (settings == nullptr) return;
    ImportFlag(settings, note, "FreeformMode", "ScrivenerFreeformFlag");
    XMLItem* documents = settings->First("FreeformCorkboardDocuments");
    if (documents == nullptr) return;
    // Positions are stored under the identifier of the card's item, not of this note, and wait for
    // SetupKelpforgeNode. If an item is on several corkboards, the last one read before its own
    // setup wins.
    for (XMLItem* card : documents->Children())
        if (card->Is("IndexCardBinderID"))
            positions_[std::string(card->Text())] = ReadPosition(card->Get("Position"));
}

void ScrivReader::ImportKeywords(XMLItem* keywords, Node* note) {
    if (keywords == nullptr) return;
    for (XMLItem* keyword : keywords->Children()) {
        if (!keyword->Is("KeywordID")) continue;
        // An unlisted number yields an empty title and is skipped, so no blank entry gets into the
        // list.
        std::string const title = keywords_.Get(keyword->TextAsInt()).title;
        if (title.empty()) continue;
        // The list is read back from the note on each turn, so keywords add to those already
        // there.
        SetList set(note->GetString("ScrivenerKeywords"), ';');
        set.Add(title, ';');
        note->Set("ScrivenerKeywords", set.ToString(";"));
    }
}

void ScrivReader::ImportReferences(XMLItem* references, Node* note) {
    if (references == nullptr) return;
    for (XMLItem* reference : references->Children()) {
        if (!reference->Is("Reference")) continue;
        std::string destination(reference->Get("Destination"));
        // For a link inside the project this text ends up as the name of the link, not as an
        // address.
        if (destination == "[Internal Link]") destination = "*untitled";
        // The target may not have been made yet, so only its identifier is recorded. The memo
        // holds a bare pointer to the source note, which must stay alive until CreateTextLinks has
        // run.
        referenceMemos_.push_back({note, nullptr, destination, std::string(reference->Get("BinderID"))});
    }
}

void ScrivReader::ImportText(Node* note) {
    std::string const id = note->GetString("ScrivenerID");
    // A missing or unreadable text file skips only this block; the synopsis, notes and links are
    // still imported.
    if (auto text = platform::ReadRtf(FileDataFor(DocPath(id, ".rtf")))) {
        note->Set("Text", text->Text());
        NodeText(note).SetRTF(platform::WriteRtf(WithPlainParagraphs(*text)));
        note->SetDouble("LineSpacing", 120);
        note->SetDouble("ParagraphSpacing", 10);
    }
    ImportSynopsis(note);
    ImportNote(note);
    // Must follow the setting of the text, because link ranges are checked against its length.
    ImportLinks(note);
}

void ScrivReader::ImportSynopsis(Node* note) {
    // Without a synopsis file this sets Subtitle to an empty string.
    note->Set("Subtitle", FileDataFor(DocPath(note->GetString("ScrivenerID"), "_synopsis.txt")));
}

void ScrivReader::ImportNote(Node* note) {
    if (auto notes = platform::ReadRtf(FileDataFor(DocPath(note->GetString("ScrivenerID"), "_notes.rtf")))) {
        note->Set("ScrivenerNote", notes->Text());
        // Unlike the main text, these notes keep their own paragraph styles.
        note->Set("ScrivenerNoteRTF", platform::WriteRtf(*notes));
    }
}

void ScrivReader::ImportLinks(Node* note) {
    std::string const bytes = FileDataFor(DocPath(note->GetString("ScrivenerID"), ".links"));
    if (bytes.empty()) return;
    // A separate reader leaves the project's own tree untouched. Its items end with this call, so
    // the memos take copies of the strings.
    XMLReader links;
    if (!links.Parse(bytes) || links.GetRoot() == nullptr) return;
    // The wanted element may be the root or a child of it.
    XMLItem* scrivenerLinks =
        links.GetRoot()->Is("ScrivenerLinks") ? links.GetRoot() : links.GetRoot()->First("ScrivenerLinks");
    XMLItem* textLinks = scrivenerLinks != nullptr ? scrivenerLinks->First("TextLinks") : nullptr;
    if (textLinks == nullptr) return;
    // Ranges are compared in UTF-16 units, so the byte length of the text would be the wrong limit
    // when it holds characters beyond ASCII.
    std::size_t const length = NodeText(note).GetText().empty()
                                   ? 0
                                   : platform::AttributedString(NodeText(note).GetText()).Utf16Length();
    for (XMLItem* link : textLinks->Children()) {
        if (!link->Is("LinkID")) continue;
        ScrivLinkMemo memo{note, nullptr, -1, 0, std::string(link->Text())};
        // A range that does not read, or lies outside the note's text, anchors nothing.
        if (auto range = ReadPair<long long>(link->Get("Range"));
            range && range->first >= 0 && range->second >= 0 &&
            range->first <= static_cast<long long>(length) &&
            range->second <= static_cast<long long>(length) - range->first) {
            memo.start = static_cast<int>(range->first);
            memo.length = static_cast<int>(range->second);
        }
        linkMemos_.push_back(std::move(memo));
    }
}

bool ScrivReader::CreateTextLinks(Hypertext* document) {
    if (linkMemos_.empty() && referenceMemos_.empty()) return true;
    // An explicit stack replaces recursion. Sons are pushed from youngest to eldest, so they are
    // popped in outline order, and when two notes share an identifier the later one in the outline
    // is kept.
    std::vector<Node*> pending{document->Root()};
    while (!pending.empty()) {
        Node* note = pending.back();
        pending.pop_back();
        std::string const id = note->GetString("ScrivenerID");
        if (!id.empty()) notesByID_[id] = note;
        for (Node* child = note->YoungestSon(); child != nullptr; child = child->ElderBrother())
            pending.push_back(child);
    }
    for (ScrivLinkMemo const& memo : linkMemos_) CreateTextLink(document, memo);
    for (ScrivReferenceMemo const& memo : referenceMemos_) CreateReferenceLink(document, memo);
    return true;
}

void ScrivReader::CreateTextLink(Hypertext* document, ScrivLinkMemo const& memo) {
    auto found = notesByID_.find(memo.binderID);
    // A link to an item that has no note is dropped without failing the import.
    if (found == notesByID_.end()) return;
    LinkRecord record(memo.source, memo.start, memo.length, SRect(-1, -1, -1, -1));
    record.destination = found->second;
    record.destStart = 0;
    record.destLength = -1;
    record.name.clear();
    document->CreateLink(record);
}

void ScrivReader::CreateReferenceLink(Hypertext* document, ScrivReferenceMemo const& memo) {
    // With no item identifier the destination is an address. There is one URL attribute per note,
    // so the last such reference replaces earlier ones.
    if (memo.binderID.empty()) {
        memo.source->Set("URL", memo.destination);
        return;
    }
    auto found = notesByID_.find(memo.binderID);
    if (found == notesByID_.end()) return;
    LinkRecord record;
    record.source = memo.source;
    record.destination = found->second;
    // A reference belongs to the note as a whole, so it has the same start and length as a text
    // link without an anchor.
    record.sourceStart = -1;
    record.sourceLength = 0;
    record.destStart = 0;
    record.destLength = -1;
    record.name = memo.destination;
    document->CreateLink(record);
}

}  // namespace weft
