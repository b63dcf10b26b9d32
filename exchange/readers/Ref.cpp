#include "exchange/readers/Ref.h"

#include <chrono>
#include <mutex>
#include <sstream>
#include <string_view>

#include "exchange/readers/ImportedText.h"
#include "exchange/readers/RecordNotes.h"
#include "foundation/text/Parser.h"
#include "model/attributes/BuiltInPrototypes.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeName.h"
#include "model/nodes/NodeSelection.h"
#include "model/nodes/NodeText.h"
#include "model/nodes/NoteHandle.h"
#include "platform/MainQueue.h"

namespace weft {

namespace {

std::mutex gProviderLock;
std::shared_ptr<ReferenceProvider> gProvider;

std::shared_ptr<ReferenceProvider> Provider() {
    std::lock_guard hold(gProviderLock);
    return gProvider;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Where each line that starts a reference begins.
std::vector<std::size_t> RecordStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t at = text.find("TY  -"); at != std::string_view::npos; at = text.find("TY  -", at + 1))
        if (at == 0 || text[at - 1] == '\n' || text[at - 1] == '\r') starts.push_back(at);
    return starts;
}

}  // namespace

Ref::Ref(std::string text) : text_(ImportedText::Decode(text)) {
    Read();
}

std::vector<std::string> Ref::Records(std::string const& text) {
    std::string const decoded = ImportedText::Decode(text);
    std::vector<std::size_t> const starts = RecordStarts(decoded);
    if (starts.empty()) return {decoded};
    std::vector<std::string> records;
    for (std::size_t i = 0; i < starts.size(); ++i)
        records.push_back(
            decoded.substr(starts[i], i + 1 < starts.size() ? starts[i + 1] - starts[i] : std::string::npos));
    return records;
}

NodeVector Ref::ImportAll(std::string const& text, Node* note) {
    return NotePerRecord<Ref>(Records(text), note, [](Ref const& record, Node* into) { record.Set(into); });
}

void Ref::InstallProvider(std::shared_ptr<ReferenceProvider> provider) {
    std::lock_guard hold(gProviderLock);
    gProvider = std::move(provider);
}

void Ref::clear() {
    valid_ = false;
    authors_.Clear();
    keywords_.Clear();
    tags_.clear();
}

std::string Ref::Get(std::istream& in) const {
    std::string line;
    char c;
    while (in.get(c)) {
        if (c == '\r' || c == '\n') {
            if (IsSpace(static_cast<char>(in.peek()))) in.get(c);
            break;
        }
        line += c;
    }
    return line;
}

bool Ref::IsValidRIS(std::string const& line) const {
    auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    return line.size() >= 5 && upper(line[0]) && (upper(line[1]) || (line[1] >= '0' && line[1] <= '9')) &&
           line[2] == ' ' && line[3] == ' ';
}

std::string Ref::GetValue(std::string const& line) const {
    return line.size() > 6 ? Parser::Trim(line.substr(6)) : std::string();
}

void Ref::Read() {
    std::vector<std::size_t> const starts = RecordStarts(text_);
    std::istringstream in(starts.empty() ? text_ : text_.substr(starts.front()));
    std::string tag;
    while (in.peek() != std::char_traits<char>::eof()) {
        std::string const line = Get(in);
        if (tag.empty() && Parser::Trim(line).empty()) continue;
        if (IsValidRIS(line)) {
            tag = GetTag(line);
            if (IsEndTag(tag)) break;
            std::string const value = GetValue(line);
            if (tag == "AU") authors_.Add(value, ';');
            if (tag == "KW") keywords_.Add(value, ';');
            tags_[tag] = value;
            valid_ = true;
        } else if (!tag.empty()) {
            tags_[tag] += line;
        } else {
            break;
        }
    }
    if (!tags_.empty()) valid_ = true;
}

std::string Ref::Lookup(std::string const& tag) const {
    auto found = tags_.find(tag);
    return found != tags_.end() ? found->second : std::string();
}

std::string Ref::BookTitle() const {
    std::string title = Lookup("T2");
    return title.empty() ? Lookup("T1") : title;
}

void Ref::Set(Node* note) const {
    if (note == nullptr || !valid_) return;
    NodeFacade facade(note);
    std::pair<char const*, std::string> const values[] = {{"RefType", Type()},
                                                          {"Authors", Authors()},
                                                          {"Author2", Author2()},
                                                          {"Author3", Author3()},
                                                          {"Author4", Author4()},
                                                          {"ReferenceTitle", Title()},
                                                          {"ArticleTitle", ArticleTitle()},
                                                          {"BookTitle", BookTitle()},
                                                          {"PublicationYear", Year()},
                                                          {"PublicationCity", City()},
                                                          {"Publisher", Publisher()},
                                                          {"RefKeywords", Keywords()},
                                                          {"CallNumber", CallNumber()},
                                                          {"Edition", Edition()},
                                                          {"Volume", Volume()},
                                                          {"AccessDate", AccessDate()},
                                                          {"ReferenceURL", URL()},
                                                          {"ISBN", ISBN()},
                                                          {"DOI", DOI()},
                                                          {"Journal", Journal()},
                                                          {"Issue", Issue()},
                                                          {"Pages", Pages()},
                                                          {"ReferenceRIS", text_}};
    for (auto const& [name, value] : values) facade.Set(name, value);
    std::string title = BookTitle();
    if (title.empty()) title = Title();
    if (title.empty()) title = ArticleTitle();
    if (NodeName(note).IsUntitled()) facade.Set("Name", title);
    facade.Remove("ViewInBrowser");
}

std::string Ref::GetBookendsID(Node* note) const {
    std::string const url = note->GetString("URL");
    std::size_t const slash = url.rfind('/');
    return slash == std::string::npos ? std::string() : url.substr(slash + 1);
}

bool Ref::FromBookends(Node* note) {
    std::shared_ptr<ReferenceProvider> provider = Provider();
    if (note == nullptr || provider == nullptr) return false;
    if (Node* prototype = BuiltInPrototypes(note->GetHypertext()).ForReference())
        note->SetPrototype(prototype);
    std::string const id = GetBookendsID(note);
    std::string const format = note->GetString("RefFormat");
    // An empty answer leaves the note's text as it was.
    std::string const plain = provider->Reference(id, false, format);
    if (!plain.empty()) NodeText(note).SetText(plain);
    std::string const rich = provider->Reference(id, true, format);
    if (rich.empty()) return false;
    if (rich[0] == '{') NodeText(note).SetRTF(rich);
    std::string const ris = provider->Reference(id, false, "RIS");
    if (ris.empty()) return false;
    clear();
    text_ = ImportedText::Decode(ris);
    Read();
    if (!valid_) return false;
    Set(note);
    return true;
}

bool Ref::Import(Node* note) {
    if (note == nullptr || Provider() == nullptr) return false;
    if (!note->GetString("RefType").empty() || !note->GetString("ReferenceRIS").empty() ||
        note->GetString("URL").find("bookends:") == std::string::npos)
        return false;
    Ref().FromBookends(note);
    NoteHandle handle(note);
    platform::RunOnMainWithTimeout(std::chrono::seconds(5), [handle] {
        if (Node* found = handle.Get()) NodeSelection(found).Select(false);
    });
    return true;
}

}  // namespace weft
