/*
 * Exports notes as HTML pages, in folders that follow the tree of notes. Prepare settles the
 * export folder; ExportChildrenOf then walks the notes depth first, making the folder for a set of
 * brothers before their pages. For each page ExportToFile has ExportOne fill a stream from a
 * template, then decides whether the file needs writing. File names and addresses come from one
 * ExportFileManager, so links and files agree. The walk shares the note being exported, the count
 * and the error code of the base class.
 */
#include "export/HTMLExporter.h"

#include <sstream>

#include "export/ExportFileManager.h"
#include "export/ExportPanels.h"
#include "export/ExportTemplate.h"
#include "export/NodeExport.h"
#include "formats/settings/NodeSettings.h"
#include "language/shell/Shell.h"
#include "model/nodes/Node.h"
#include "model/web/NetworkRefresh.h"

namespace weft {

HTMLExporter::HTMLExporter(Hypertext* document) : Exporter(document) {}

HTMLExporter::~HTMLExporter() = default;

// Made at first use and then kept for the exporter's life.
ExportFileManager* HTMLExporter::GetFileManager() const {
    if (!files_) files_ = std::make_unique<ExportFileManager>(GetHypertext());
    return files_.get();
}

std::string HTMLExporter::RelativeURL(Node const* target, Node const* page) const {
    ExportFileManager* files = GetFileManager();
    return files->RelativeURL(target, page, files->GetHTMLExtension(target));
}

std::string HTMLExporter::FileNameFor(Node const* note) const {
    return GetFileManager()->FileNameFor(note);
}

std::string HTMLExporter::NameOfFile(Node const* note) const {
    return GetFileManager()->NameOfFile(note);
}

std::string HTMLExporter::AuxFileName(Node const* note) {
    return GetFileManager()->AuxFileName(note);
}

std::string HTMLExporter::ImageFileName(Node const* note, int index) const {
    ExportFileManager* files = GetFileManager();
    std::string const name = files->ImageFileName(note, index);
    Node const* page = Exporting();
    // Notes with the same father share a folder, so the bare name is enough.
    if (page == nullptr || NodeFacade(note).Father() == NodeFacade(page).Father()) return name;
    std::string const address =
        files->RelativeURL(note, page, NodeSettings(GetHypertext()).GetImageExtension());
    // Keeps the folder part of the address and puts the image's name after it: "../art/Fish.png"
    // and "Fish-1.png" give "../art/Fish-1.png". Without a slash, rfind gives npos, the sum wraps
    // to 0 and only the name remains.
    return address.substr(0, address.rfind('/') + 1) + name;
}

std::string HTMLExporter::ImageLocalFileName(Node const* note, int index) const {
    return GetFileManager()->ImageLocalFileName(note, index);
}

void HTMLExporter::Prepare(bool, std::function<void(bool)> then) {
    ExportPanels* panels = Panels();
    if (panels == nullptr) return then(false);
    panels->ChooseFolder({"HTML Export Folder", "Export", "", GetExportFolder()},
                         [this, then = std::move(then)](std::optional<SFile> chosen) {
                             // The folder is set before the run goes on, as the work that follows
                             // resolves its files against it. Cancelling leaves the former folder
                             // in place.
                             if (chosen) SetExportFolder(*chosen);
                             then(chosen.has_value());
                         });
}

void HTMLExporter::ExportOne(std::ostream& out, Node const* note, AbstractHTMLView* view) {
    if (note == nullptr) return;
    // Refreshed first, so that the test below and the template see the note as the refresh leaves
    // it.
    NetworkRefresh::Run(const_cast<Node*>(note), false);
    if (!NodeExport(note).IsExportable()) return;
    if (DefaultTemplate() == nullptr) LoadTemplate();
    // The note's own template wins when it is valid; otherwise the default one is used, and with
    // neither nothing is written.
    std::unique_ptr<ExportTemplate> own = ExportTemplateFor(note);
    if (own && own->IsValid())
        own->Export(out, note, note, view);
    else if (DefaultTemplate() != nullptr)
        DefaultTemplate()->Export(out, note, note, view);
}

SFile HTMLExporter::FileFor(Node const* note) const {
    return ExportFile(GetFileManager()->LocalFileName(note));
}

std::unique_ptr<ExportTemplate> HTMLExporter::ExportTemplateFor(Node const* note) {
    Node const* templateNote = ExportTemplateInNote(note);
    if (templateNote == nullptr) return nullptr;
    return std::make_unique<ExportTemplate>(templateNote, this, nullptr);
}

void HTMLExporter::ExportToFile(Node const* note) {
    if (note == nullptr || !CanExport(note)) return;
    // Templates ask which page is being written, so the note is set while its page is made and the
    // former one put back afterwards.
    Node const* previous = IsExporting(note);
    std::ostringstream out;
    ExportOne(out, note, nullptr);
    IsExporting(previous);
    std::string const page = out.str();

    std::string const name = GetFileManager()->LocalFileName(note);
    std::string const command = NodeFacade(note).GetString("HTMLExportCommand");
    bool const exists = FileExists(name);
    // With a command the file is written on each run. Without one, an existing file is left alone
    // when it already contains the page, and an empty page makes no new file.
    bool const write = exists ? !command.empty() || !FileContains(name, page) : !command.empty() || !page.empty();
    if (!write) return;

    SFile const file = ExportFile(name);
    std::string text = page;
    if (!command.empty()) {
        std::ostringstream result;
        bool const ran = Shell().Run(GetHypertext(), command, page, "~", result);
        // Cleared whatever the command's result, because PrepareDirectoryFor takes any other code
        // for a failed folder and would leave out the notes in it.
        SetErrorCode(0);
        // A command that failed keeps the page it made last time.
        if (!ran) return Failed(file.UnixPath());
        text = result.str();
    }
    WriteExportFile(file, text);
}

// Each child's page is written before the pages below it, and those before its next brother's. If
// the folder cannot be made, the whole branch is left out.
void HTMLExporter::ExportChildrenOf(Node const* note) {
    if (note == nullptr || HasBeenStopped()) return;
    Node const* first = NodeFacade(note).Son();
    if (first == nullptr || !PrepareDirectoryFor(first)) return;
    for (Node const* child = first; child != nullptr; child = NodeFacade(child).Brother()) {
        if (HasBeenStopped()) continue;
        // Counts each child reached, exported or not, so progress moves on through notes that give
        // no page.
        Grow();
        ReportProgress(child);
        Node const* previous = IsExporting(child);
        if (CanExport(child)) ExportToFile(child);
        IsExporting(previous);
        // Tested apart from CanExport: a note without a page of its own can still have its
        // children exported.
        if (CanExportChildren(child) && NodeFacade(child).HasChildren()) ExportChildrenOf(child);
    }
}

// Brothers share their parent's folder, so one call with the first child serves them all. A parent
// whose children are not exported needs no folder and counts as ready.
bool HTMLExporter::PrepareDirectoryFor(Node const* child) {
    Node const* parent = NodeFacade(child).Father();
    if (!CanExportChildren(parent)) return true;
    std::string const path = GetFileManager()->LocalFolderPath(parent);
    // The trailing "/" makes the folder itself, not only the levels above it.
    if (!ExportFile(path).Exists()) MakeUnixPathTo(path + "/");
    return GetErrorCode() == 0;
}

void HTMLExporter::ReportProgress(Node const* note) {
    // Shows only every fifth note: counts 5, 10, 15 and so on.
    if (Count() % 5 != 0) return;
    NodeFacade const facade(note);
    // Climbs to the ancestor just below the root. For Owl in Birds in Animals the label is
    // "Animals ... Owl"; a note directly below the root shows its name alone.
    Node const* top = note;
    while (NodeFacade(top).Father() != nullptr && !NodeFacade(NodeFacade(top).Father()).IsRoot())
        top = NodeFacade(top).Father();
    std::string label = NodeFacade(top).Name();
    if (top != note) label += " ... " + facade.Name();
    UpdateProgress(label, Count());
}

}  // namespace weft
