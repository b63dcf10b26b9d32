/*
 * Parses template text into an element tree and writes notes through it. The elements call back
 * into the template for text, names and addresses, which it gets from the notes or the exporter.
 * Templates nested through parent_ share the inclusion counts and allowed notes of the outermost
 * one, so a parent must outlive its children. State such as exporting_, auxText_ and textTemplate_
 * is set around a call and put back or cleared after it. Without an exporter each query has a
 * fixed default.
 */
#include "export/ExportTemplate.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include "export/ExportElement.h"
#include "export/Exporter.h"
#include "export/HTMLEncoder.h"
#include "export/HTMLMarkup.h"
#include "export/NodeExport.h"
#include "foundation/files/SFile.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"

namespace weft {

ExportTemplate::ExportTemplate(std::istream& in, Exporter* exporter, ExportTemplate const* parent)
    : exporter_(exporter), parent_(parent) {
    ReadTemplate(in);
    // A nested template starts with its parent's note, so elements can ask for it before Export
    // sets one.
    if (parent_ != nullptr) exporting_ = parent_->ExportingNode();
    valid_ = true;
}

ExportTemplate::ExportTemplate(std::string const& text, Exporter* exporter, ExportTemplate const* parent)
    : exporter_(exporter), parent_(parent) {
    std::istringstream in(text);
    ReadTemplate(in);
    if (parent_ != nullptr) exporting_ = parent_->ExportingNode();
    valid_ = true;
}

ExportTemplate::ExportTemplate(Node const* templateNote, Exporter* exporter, ExportTemplate const* parent)
    : ExportTemplate(NodeText(templateNote).GetText(), exporter, parent) {
    name_ = NodeFacade(templateNote).Name();
}

// Defined here because destroying root_ needs the full ExportElement type, which the header only
// declares.
ExportTemplate::~ExportTemplate() = default;

bool ExportTemplate::IsValid() const {
    return root_ != nullptr && valid_;
}

void ExportTemplate::ReadTemplate(std::istream& in) {
    root_ = ExportElement::FromStream(in);
}

void ExportTemplate::Export(std::ostream& out, Node const* note, Node const* exporting,
                            AbstractHTMLView* view) {
    // Counts are kept at the outermost template, so a nested template clears only its own empty
    // map and the guard goes on counting across the page.
    includeCounts_.clear();
    exporting_ = exporting;
    if (root_ != nullptr) root_->Export(out, note, this, view);
    exporting_ = nullptr;
}

// The page is finished in memory before the file is touched, so an exception while evaluating it
// leaves the old file as it was. A null root writes nothing and answers 0; a failed write by the
// exporter answers -1.
int ExportTemplate::Export(SFile& file, Node const* note) {
    includeCounts_.clear();
    if (root_ == nullptr) return 0;
    std::ostringstream out;
    Export(out, note, note, nullptr);
    if (exporter_ != nullptr) return exporter_->WriteFile(file, out.str()) ? 0 : -1;
    file.Delete();
    file.Create(out.str());
    return 0;
}

// The page is exported with a null note, which DoTextMarkup answers with auxText_ in an HTML
// export, so the text must be set before Export. The name is returned even if the file could not
// be opened.
std::string ExportTemplate::ExportAuxFile(Node const* note, std::string const& text) {
    std::string name = AuxFileName(note);
    SFile file;
    if (OpenFileFor(name, file) == 0) {
        auxText_ = text;
        Export(file, nullptr);
        auxText_.clear();
    }
    return name;
}

std::string ExportTemplate::EntityFilter(std::string const& text, bool keepAmpersands) const {
    return useEntities_ ? HTMLEncoder::EntityFilter(text, keepAmpersands, false) : text;
}

// The reference is const, yet Including and Allowing change what they reach through it:
// includeCounts_ and allowed_ are mutable for that.
ExportTemplate const& ExportTemplate::Outermost() const {
    ExportTemplate const* outer = this;
    while (outer->parent_ != nullptr) outer = outer->parent_;
    return *outer;
}

// Counted per note. After 89 calls of Including this is still false, so a 90th may follow; after
// that it is true. Ask here before calling Including.
bool ExportTemplate::AlreadyIncluded(Node const* note) const {
    auto& counts = Outermost().includeCounts_;
    auto found = counts.find(note);
    return found != counts.end() && found->second > 89;
}

void ExportTemplate::Including(Node const* note) {
    ++Outermost().includeCounts_[note];
}

// A list rather than a set, because a note can be included inside itself. From A, B, A, ending one
// A leaves A, B, and A stays allowed until its outer inclusion ends too. Each true call needs a
// matching false one.
void ExportTemplate::Allowing(Node const* note, bool allowed) {
    auto& notes = Outermost().allowed_;
    if (allowed) {
        notes.push_back(note);
    } else if (auto found = std::find(notes.rbegin(), notes.rend(), note); found != notes.rend()) {
        // A reverse iterator's base lies one past its element, so stepping once more makes the
        // base point at the element found.
        notes.erase(std::next(found).base());
    }
}

bool ExportTemplate::IsAllowed(Node const* note) const {
    auto const& notes = Outermost().allowed_;
    return std::find(notes.begin(), notes.end(), note) != notes.end();
}

std::string ExportTemplate::DoPlainTextMarkup(Node const* note, int length) const {
    std::string text = NodeText(note).GetText();
    if (length > 0 && text.size() >= static_cast<std::size_t>(length)) {
        text = NodeExport::CutUTF8(text, static_cast<std::size_t>(length));
    }
    return text;
}

// Answers plain text when the exporter does not write HTML, auxText_ for a null note, and
// otherwise the note's markup. A caret in that markup sends it through ParseTemplate, so a note's
// text can hold template elements.
std::string ExportTemplate::DoTextMarkup(Node const* note, int length) {
    if (!ExportingHTML()) return DoPlainTextMarkup(note, length);
    if (note == nullptr) return auxText_;
    // The cut counts bytes of the plain text, the markup UTF-16 units: the same point in both.
    int32_t units =
        length > 0 ? HTMLMarkup::UnitsOf(NodeText(note).GetText(), static_cast<std::size_t>(length)) : 0;
    std::string html = HTMLMarkup(note, exporting_, this, units).ToString();
    return IsTemplate(html) ? ParseTemplate(html, note) : html;
}

// While this runs ExportingTextFrom is true for the note, which lets elements refuse to insert the
// text they stand in. The previous note is put back because calls can nest. The text must not be
// empty, as its tree is used directly; DoTextMarkup passes only text with a caret.
std::string ExportTemplate::ParseTemplate(std::string const& text, Node const* note) {
    Node const* previous = textTemplate_;
    textTemplate_ = note;
    std::ostringstream out;
    ExportElement::FromString(text)->Export(out, note, this, nullptr);
    textTemplate_ = previous;
    return out.str();
}

std::string ExportTemplate::URLFor(Node const* note, Node const* page) const {
    if (exporter_ == nullptr) return {};
    std::string root = exporter_->RootPath();
    if (!root.empty()) return note != nullptr ? root + exporter_->FileNameFor(note) : root;
    std::string host = exporter_->Host();
    if (note == nullptr) return host;
    if (host.empty() || host == "http://") return exporter_->RelativeURL(note, page);
    return host + exporter_->FileNameFor(note);
}

std::string ExportTemplate::HostFor(Node const*) const {
    return exporter_ != nullptr ? exporter_->Host() : std::string();
}

// With no exporter the template behaves as for HTML with links, so this and the link queries below
// answer true, except HasLinkNames.
bool ExportTemplate::ExportingHTML() const {
    return exporter_ == nullptr || exporter_->UseHTML();
}

bool ExportTemplate::HasChildLinks() const {
    return exporter_ == nullptr || exporter_->HasChildLinks();
}

bool ExportTemplate::HasTextLinks() const {
    return exporter_ == nullptr || exporter_->HasTextLinks();
}

bool ExportTemplate::HasLinkNames() const {
    return exporter_ != nullptr && exporter_->HasLinkNames();
}

bool ExportTemplate::HasBasicLinks() const {
    return exporter_ == nullptr || exporter_->HasBasicLinks();
}

// The exporter's current note, which can differ from ExportingNode, the note this template was
// given.
Node const* ExportTemplate::Exporting() const {
    return exporter_ != nullptr ? exporter_->Exporting() : nullptr;
}

std::string ExportTemplate::AuxFileName(Node const* note) const {
    return exporter_ != nullptr ? exporter_->AuxFileName(note) : std::string();
}

std::string ExportTemplate::ImageFileName(Node const* note, int index) const {
    return exporter_ != nullptr ? exporter_->ImageFileName(note, index) : std::string();
}

std::string ExportTemplate::ImageLocalFileName(Node const* note, int index) const {
    return exporter_ != nullptr ? exporter_->ImageLocalFileName(note, index) : std::string();
}

std::string ExportTemplate::RootPath() const {
    return exporter_ != nullptr ? exporter_->RootPath() : std::string();
}

// Kept by the exporter, so all templates bound to it see the path until its next IsExporting
// clears it.
void ExportTemplate::RootPath(std::string const& path) {
    if (exporter_ != nullptr) exporter_->RootPath(path);
}

// Without an exporter the answer is -1, which makes ExportAuxFile skip the writing.
int ExportTemplate::OpenFileFor(std::string const& name, SFile& file) const {
    return exporter_ != nullptr ? exporter_->OpenFileFor(name, file) : -1;
}

SFile ExportTemplate::GetExportFolder() const {
    return exporter_ != nullptr ? exporter_->GetExportFolder() : SFile::NoFile();
}

std::string ExportTemplate::FileNameFor(Node const* note) const {
    return exporter_ != nullptr ? exporter_->FileNameFor(note) : std::string();
}

std::string ExportTemplate::NameOfFile(Node const* note) const {
    return exporter_ != nullptr ? exporter_->NameOfFile(note) : std::string();
}

}  // namespace weft
