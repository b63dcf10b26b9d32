#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "export/ExportProgressIndicator.h"
#include "foundation/files/SFile.h"
#include "model/document/DocumentExporter.h"

namespace weft {

class ExportPanels;
class ExportTemplate;
class Hypertext;
class Node;

// The base of every exporter of a document. One exporter holds the state of one run: the
// document, the default template, the note whose output is being produced, the output file or
// export folder, the running flag a user clears to stop, and the progress shown in the window.
// It drives the run (options, preparation, the work on the document's work queue, clean-up),
// chooses which notes are exported in which order and answers what templates ask of it.
//
// The work of a run is one block on the document's work queue; panels run on the main thread
// before it. Files are written only inside the export folder, each through a replacement, so
// a failed write keeps the page that was there.
class Exporter : public DocumentExporter, public std::enable_shared_from_this<Exporter> {
public:
    explicit Exporter(Hypertext* document);
    ~Exporter() override;
    Exporter(Exporter const&) = delete;
    Exporter& operator=(Exporter const&) = delete;

    // Asks for options and preparation, then queues the work and returns.
    void Export(bool flag) override;
    // The document's export address, ending with "/" when it is not empty.
    virtual std::string Host() const;
    virtual bool HasChildLinks() const { return true; }
    virtual bool HasTextLinks() const { return true; }
    virtual bool HasLinkNames() const { return true; }
    virtual bool HasBasicLinks() const { return true; }
    // The export-folder file of the name, emptied; 0 when it can be written.
    virtual int OpenFileFor(std::string const& name, SFile& file);
    // Makes the default template from the root's template note, else from a text saying so.
    virtual void LoadTemplate();
    virtual std::string RelativeURL(Node const* target, Node const* page) const { return {}; }
    virtual std::string FileNameFor(Node const* note) const { return {}; }
    virtual std::string NameOfFile(Node const* note) const { return {}; }
    virtual std::string AuxFileName(Node const* note) { return {}; }
    virtual std::string ImageFileName(Node const* note, int index) const { return {}; }
    virtual std::string ImageLocalFileName(Node const* note, int index) const { return {}; }
    virtual bool UseHTML() const { return false; }
    // Answers, perhaps after a panel, whether the run goes on.
    virtual void Prepare(bool flag, std::function<void(bool)> then) { then(true); }
    // The note whose page is being written.
    virtual Node const* Exporting() const { return exporting_; }
    Node const* IsExporting(Node const* note) override;
    // The export-folder file holds the text, or differs from it only where it has white space.
    virtual bool FileContains(std::string const& name, std::string const& text);
    virtual bool FileExists(std::string const& name);
    // The file of a name below the export folder. Levels "." and ".." are dropped, so no name
    // reaches outside the folder.
    virtual SFile ExportFile(std::string const& name) const;
    virtual bool CanExport(Node const* note) const;
    virtual int GetErrorCode() const { return errorCode_; }
    virtual Hypertext* GetHypertext() const { return document_; }
    virtual SFile GetExportFolder() const;
    virtual void SetExportFolder(SFile const& folder);
    virtual void SetFile(SFile const& file) { outputFile_ = file; }
    virtual std::string RootPath() const { return rootPath_; }
    virtual void RootPath(std::string const& path);
    virtual bool HasRootPath() const { return hasRootPath_; }
    // The template note named by the note's "HTMLExportTemplate", resolved from the note. A
    // path from the root is looked up once in the exporter's life, which is one run.
    virtual Node* ExportTemplateInNote(Node const* note) const;
    bool HasBeenStopped() const override { return !running_; }
    void Stop() override { running_ = false; }
    void UseProgressBar(std::shared_ptr<StampProgress> bar) override;
    virtual bool AskOptions() { return true; }
    virtual bool CanExportChildren(Node const* note) const;
    virtual void ExportDocument();
    virtual void ExportNote(Node const* note);
    virtual void DoExport();
    virtual void ExportToFile(Node const* note) {}
    virtual void ExportChildrenOf(Node const* note) {}
    virtual void Cleanup() {}
    // Makes the missing folders of a slash-separated path below the export folder.
    virtual void MakeUnixPathTo(std::string const& path);
    virtual std::int64_t CountExportedNotes(Node const* note) const;
    // Whether the stored text and the page differ only where the stored text has white space.
    virtual bool _compare(std::string const& stored, std::string const& page) const;
    virtual std::string MacToUnixPath(std::string const& path) const;
    virtual void UpdateProgress(std::string const& label, std::int64_t value);

    // Where panels are asked; without any, every panel counts as cancelled.
    void SetPanels(std::shared_ptr<ExportPanels> panels) { panels_ = std::move(panels); }
    // Writes the whole file through a replacement; a failure keeps what was there and is
    // counted for the message at the end of the run.
    bool WriteFile(SFile const& file, std::string const& text);
    // As WriteFile, for a file that must lie inside the export folder.
    bool WriteExportFile(SFile const& file, std::string const& text);
    // Counts a file that could not be written.
    void Failed(std::string const& path);
    std::int64_t Count() const { return count_; }

protected:
    ExportPanels* Panels() const { return panels_.get(); }
    ExportTemplate* DefaultTemplate() const { return defaultTemplate_.get(); }
    SFile const& OutputFile() const { return outputFile_; }
    void SetErrorCode(int code) { errorCode_ = static_cast<std::int16_t>(code); }
    void Grow() { ++count_; }
    ExportProgressIndicator& Progress() { return *progress_; }
    // Queues DoExport and Cleanup as one block on the document's work queue.
    void Run();

private:
    // Whether the path, with every link on it followed, stays inside the export folder.
    bool Inside(std::string const& path) const;
    // Tells of the files that could not be written, once, at the end of a run.
    void ReportFailures();

    Hypertext* document_;
    std::unique_ptr<ExportTemplate> defaultTemplate_;
    Node const* exporting_ = nullptr;
    std::string rootPath_;
    bool hasRootPath_ = false;
    std::int16_t errorCode_ = 0;
    std::int64_t count_ = 0;
    std::atomic<bool> running_{false};
    SFile outputFile_ = SFile::NoFile();
    std::unique_ptr<ExportProgressIndicator> progress_;
    SFile exportFolder_ = SFile::NoFile();
    std::shared_ptr<ExportPanels> panels_;
    std::string firstFailure_;
    int failures_ = 0;
    // Template notes by their path from the root: looking each up walks its siblings.
    mutable std::map<std::string, Node*> templateNotes_;
};

}  // namespace weft
