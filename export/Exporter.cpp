/*
 * Runs a whole export: Export asks for options, loads the default template and lets Prepare
 * answer, Run moves the work to the agent queue, and ExportDocument walks the outline and writes a
 * page for each note that allows it. ExportFile turns a page name into a path under the export
 * folder, and Inside checks where that path really leads. Failed writes do not stop the run; they
 * are counted and logged together at the end. The current note set by IsExporting is shared state
 * that templates read, so it must be set before a page is written.
 */
#include "export/Exporter.h"

#include <cctype>
#include <filesystem>
#include <exception>
#include <shared_mutex>

#include "export/ExportPanels.h"
#include "export/ExportTemplate.h"
#include "export/NodeExport.h"
#include "foundation/files/FileReplacement.h"
#include "formats/settings/NodeSettings.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/Node.h"
#include "model/reading/HTPath.h"
#include "platform/Log.h"

namespace weft {

namespace fs = std::filesystem;

namespace {

constexpr char kNoTemplate[] = "Unable to find this template";

// The cast is needed because std::isspace is undefined for negative values, which a plain char
// above 127 can have.
bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

Exporter::Exporter(Hypertext* document)
    : document_(document), progress_(std::make_unique<ExportProgressIndicator>()) {}

Exporter::~Exporter() = default;

void Exporter::Export(bool flag) {
    if (!AskOptions()) return;
    LoadTemplate();
    errorCode_ = 0;
    std::weak_ptr<Exporter> self = weak_from_this();
    // An exporter not held by a shared_ptr has an empty weak pointer from the start, which would
    // look like one let go. Only an owned one is tested; any other must be kept alive by its
    // caller until the answer comes.
    bool const owned = !self.expired();
    Prepare(flag, [this, self, owned](bool prepared) {
        // A panel answers later: the document may have let the exporter go meanwhile.
        if (owned && self.expired()) return;
        if (prepared)
            Run();
        else
            running_ = false;
    });
}

void Exporter::Run() {
    HypertextFacade facade(document_);
    if (facade.Invalid()) {
        running_ = false;
        return;
    }
    running_ = true;
    failures_ = 0;
    firstFailure_.clear();
    // The captured shared_ptr keeps an owned exporter alive until the block ends. No exception may
    // leave the block, so each stage catches its own.
    facade.OnAgentQueue([this, keep = weak_from_this().lock()] {
        try {
            DoExport();
        } catch (std::exception const& error) {
            platform::Log(platform::LogLevel::Error, "Export failed");
            platform::Log(platform::LogLevel::Debug, error.what());
            progress_->Close();
        } catch (...) {
            platform::Log(platform::LogLevel::Error, "Export failed");
            progress_->Close();
        }
        // Repeated from DoExport, which does not reach its own reset when an exception is thrown.
        running_ = false;
        // Cleanup has a separate try, so that failures are still reported when it throws.
        try {
            Cleanup();
        } catch (...) {
            platform::Log(platform::LogLevel::Error, "Export failed");
        }
        ReportFailures();
    });
}

void Exporter::DoExport() {
    ExportDocument();
    running_ = false;
}

// URLFor puts the file name straight after the host, so a final slash is added when absent. An
// empty host stays empty, since URLFor takes that to mean relative addresses.
std::string Exporter::Host() const {
    std::string host = NodeSettings(document_).ExportURL();
    if (!host.empty() && host.back() != '/') host += '/';
    return host;
}

// The file is set even when the answer is -1, so the caller must test the answer before using it.
int Exporter::OpenFileFor(std::string const& name, SFile& file) {
    file = ExportFile(name);
    // The writer replaces the whole file, so nothing is deleted ahead of it.
    return Inside(file.UnixPath()) ? 0 : -1;
}

// When the document names no template, the message itself becomes the template, so
// defaultTemplate_ is not left null.
void Exporter::LoadTemplate() {
    Node const* note = ExportTemplateInNote(HypertextFacade(document_).Root());
    if (note != nullptr)
        defaultTemplate_ = std::make_unique<ExportTemplate>(note, this, nullptr);
    else
        defaultTemplate_ = std::make_unique<ExportTemplate>(std::string(kNoTemplate), this, nullptr);
}

// Each note starts without a root path, so one set while writing a page does not reach the next.
// The previous note is returned for a caller that wants to put it back.
Node const* Exporter::IsExporting(Node const* note) {
    Node const* previous = exporting_;
    exporting_ = note;
    rootPath_.clear();
    hasRootPath_ = false;
    HypertextFacade(document_).WillExport(note);
    return previous;
}

void Exporter::RootPath(std::string const& path) {
    rootPath_ = path;
    // A separate flag lets an empty path count as one that was set.
    hasRootPath_ = true;
}

// White space characters match each other, so "a b" equals "a" and "b" with a line break between,
// but sizes must agree. A missing or unreadable file answers false.
bool Exporter::FileContains(std::string const& name, std::string const& text) {
    errorCode_ = 0;
    SFile const file = ExportFile(name);
    if (!file.Exists()) return false;
    std::optional<std::string> const stored = file.ReadData();
    return stored && stored->size() == text.size() && _compare(*stored, text);
}

bool Exporter::FileExists(std::string const& name) {
    errorCode_ = 0;
    return ExportFile(name).Exists();
}

// Appended level by level, leaving out empty, "." and ".." levels: "/A/../B" gives A/B under the
// export folder. Splitting also matters because appending a path with a leading slash would
// replace the folder instead of extending it.
SFile Exporter::ExportFile(std::string const& name) const {
    fs::path path(GetExportFolder().NSPath());
    std::string const unix = MacToUnixPath(name);
    std::size_t start = 0;
    while (start <= unix.size()) {
        std::size_t end = unix.find('/', start);
        if (end == std::string::npos) end = unix.size();
        std::string const level = unix.substr(start, end - start);
        if (!level.empty() && level != "." && level != "..") path /= level;
        start = end + 1;
    }
    return SFile(path.string());
}

bool Exporter::Inside(std::string const& path) const {
    SFile const exportFolder = GetExportFolder();
    std::string const chosen = exportFolder.NSPath();
    // Without a folder nothing is inside it.
    if (!exportFolder.IsValid() || chosen.empty()) return false;
    std::error_code error;
    // weakly_canonical resolves links in the part that exists and accepts a file not yet written.
    fs::path const folder = fs::weakly_canonical(fs::path(chosen), error);
    if (error) return false;
    fs::path const resolved = fs::weakly_canonical(fs::path(path), error);
    if (error) return false;
    // Compared by whole levels, not characters, so "/output/a" is not inside "/out". The folder
    // counts as inside itself.
    auto const [end, rest] = std::mismatch(folder.begin(), folder.end(), resolved.begin(), resolved.end());
    return end == folder.end();
}

bool Exporter::CanExport(Node const* note) const {
    return note != nullptr && NodeExport(note).CanBeExported();
}

SFile Exporter::GetExportFolder() const {
    return NodeSettings(document_).ExportFolder();
}

void Exporter::SetExportFolder(SFile const& folder) {
    exportFolder_ = folder;
    // GetExportFolder reads the settings, so this is the write that moves later files.
    NodeSettings(document_).SetExportFolder(folder);
}

Node* Exporter::ExportTemplateInNote(Node const* note) const {
    if (note == nullptr) return nullptr;
    std::string const path = NodeFacade(note).GetString("HTMLExportTemplate");
    if (path.empty()) return nullptr;
    // A relative path depends on the note and is looked up each time. One from the root is looked
    // up once and kept, even when nothing was found.
    if (path[0] != '/') return HTPath::Get(note, path);
    auto const [known, added] = templateNotes_.try_emplace(path, nullptr);
    if (added) known->second = HTPath::Get(note, path);
    return known->second;
}

void Exporter::UseProgressBar(std::shared_ptr<StampProgress> bar) {
    progress_->Use(std::move(bar));
}

bool Exporter::CanExportChildren(Node const* note) const {
    if (note == nullptr || !NodeFacade(note).Valid() || !NodeFacade(note).HasChildren()) return false;
    // The root's children are exported whatever its "HTMLExportChildren" says.
    if (NodeFacade(note).IsRoot()) return true;
    return NodeFacade(note).GetBoolean("HTMLExportChildren");
}

void Exporter::ExportDocument() {
    Node const* root = HypertextFacade(document_).Root();
    if (root == nullptr) return;
    // Held through both the count and the walk. The count applies the same tests as ExportNote, so
    // the bar's maximum fits the pages to come.
    auto hold = root->ReadStructure();
    progress_->Initialize("", 0, static_cast<double>(CountExportedNotes(NodeFacade(root).Son())));
    count_ = 0;
    for (Node const* child = NodeFacade(root).Son(); child != nullptr; child = NodeFacade(child).Brother())
        ExportNote(child);
    progress_->Close();
}

// A stop is noticed between notes, and pages already written stay. A note without a page of its
// own can still lead to exported children.
void Exporter::ExportNote(Node const* note) {
    if (HasBeenStopped()) return;
    IsExporting(note);
    if (CanExport(note)) {
        ++count_;
        UpdateProgress(NodeFacade(note).Name(), count_);
        // Written before the children, because a nested ExportNote leaves the current note null.
        ExportToFile(note);
    }
    if (NodeFacade(note).HasChildren() && CanExportChildren(note)) ExportChildrenOf(note);
    IsExporting(nullptr);
}

void Exporter::MakeUnixPathTo(std::string const& path) {
    std::size_t const last = path.rfind('/');
    if (last == std::string::npos) return;
    std::string const levels = path.substr(path[0] == '/' ? 1 : 0, last - (path[0] == '/' ? 1 : 0));
    std::string soFar;
    std::size_t start = 0;
    while (start <= levels.size()) {
        std::size_t end = levels.find('/', start);
        if (end == std::string::npos) end = levels.size();
        // Grows by one level each turn, so a parent folder is made before its child: "/A/B/P.html"
        // makes "/A", then "/A/B".
        soFar += "/" + levels.substr(start, end - start);
        SFile const folder = ExportFile(soFar);
        if (!folder.Exists() && Inside(folder.UnixPath())) folder.CreateDirectory();
        start = end + 1;
    }
}

std::int64_t Exporter::CountExportedNotes(Node const* note) const {
    std::int64_t count = 0;
    for (; note != nullptr; note = NodeFacade(note).Brother()) {
        if (CanExport(note)) ++count;
        if (CanExportChildren(note)) count += CountExportedNotes(NodeFacade(note).Son());
    }
    return count;
}

// Walks the stored text only, so a longer page would pass; FileContains compares the sizes first.
bool Exporter::_compare(std::string const& stored, std::string const& page) const {
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (i >= page.size()) return false;
        if (stored[i] != page[i] && !(IsSpace(stored[i]) && IsSpace(page[i]))) return false;
    }
    return true;
}

std::string Exporter::MacToUnixPath(std::string const& path) const {
    std::string unix = path;
    for (char& c : unix)
        if (c == ':') c = '/';
    return unix;
}

void Exporter::UpdateProgress(std::string const& label, std::int64_t) {
    progress_->Update(label, static_cast<double>(count_));
}

// Commit is tried only after a complete Write, and a failure of either is recorded. The export
// folder is not checked here but in WriteExportFile and OpenFileFor.
bool Exporter::WriteFile(SFile const& file, std::string const& text) {
    FileReplacement replacement(file.UnixPath());
    bool const written = replacement.Write(text) && replacement.Commit();
    if (!written) Failed(file.UnixPath());
    return written;
}

bool Exporter::WriteExportFile(SFile const& file, std::string const& text) {
    if (Inside(file.UnixPath())) return WriteFile(file, text);
    // A path outside the folder is reported like a failed write.
    Failed(file.UnixPath());
    return false;
}

void Exporter::Failed(std::string const& path) {
    // Only the first path is kept; later failures just raise the count.
    if (failures_++ == 0) firstFailure_ = path;
}

void Exporter::ReportFailures() {
    if (failures_ == 0) return;
    // Three failures read as the first path, "and 2 more" and "(3 files)".
    std::string const others = failures_ == 1 ? "" : " and " + std::to_string(failures_ - 1) + " more";
    platform::Log(platform::LogLevel::Error,
                  "Export could not write " + firstFailure_ + others + " (" + std::to_string(failures_) +
                      (failures_ == 1 ? " file)" : " files)"));
}

}  // namespace weft
