/*
 * Gives tests an Exporter whose surroundings they control directly. Questions about names and
 * relative addresses are passed on to an ExportFileManager for the same document, while the host,
 * the root path and the page being exported are public fields that a test sets before it asks.
 * Files that are opened land below folder_.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "export/ExportFileManager.h"
#include "export/Exporter.h"
#include "foundation/files/SFile.h"
#include "model/document/Hypertext.h"

namespace weft::test {

// An exporter over a file manager, with a host setting and the page being written.
class TestExporter : public Exporter {
public:
    explicit TestExporter(Hypertext* document) : Exporter(document), files_(document) {}

    std::string Host() const override { return host_; }
    std::string RelativeURL(Node const* note, Node const* page) const override {
        // The extension is that of the note linked to, not of the page holding the link.
        return files_.RelativeURL(note, page, files_.GetHTMLExtension(note));
    }
    std::string FileNameFor(Node const* note) const override { return files_.FileNameFor(note); }
    std::string NameOfFile(Node const* note) const override { return files_.NameOfFile(note); }
    // Not const, unlike the other name methods: asking again for the same note gives the next
    // number.
    std::string AuxFileName(Node const* note) override { return files_.AuxFileName(note); }
    std::string ImageFileName(Node const* note, int index) const override {
        return files_.ImageFileName(note, index);
    }
    std::string ImageLocalFileName(Node const* note, int index) const override {
        return files_.ImageLocalFileName(note, index);
    }
    // Only names the file and makes its folder; the caller does the writing. The path from
    // UnixPath has to be relative, because joining an absolute path with / would discard folder_.
    // So "/Note/Child_1.html" ends up as Note/Child_1.html below the folder.
    int OpenFileFor(std::string const& name, SFile& file) override {
        std::filesystem::path path = folder_ / ExportFileManager::UnixPath(name);
        // Pages of nested notes lie in subfolders that may not exist yet, and writing a file does
        // not create them.
        std::filesystem::create_directories(path.parent_path());
        file = SFile(path.string());
        return 0;
    }
    SFile GetExportFolder() const override { return SFile(folder_.string()); }
    std::string RootPath() const override { return root_; }
    void RootPath(std::string const& path) override { root_ = path; }
    Node const* Exporting() const override { return exporting_; }
    bool UseHTML() const override { return true; }
    bool HasChildLinks() const override { return true; }
    bool HasTextLinks() const override { return true; }
    bool HasLinkNames() const override { return true; }
    bool HasBasicLinks() const override { return true; }

    std::string host_;
    std::string root_;
    // Where the pages go.
    std::filesystem::path folder_ = ::testing::TempDir();
    // Null until a test sets it. The note is not owned and must outlive the exporter's use of it.
    Node const* exporting_ = nullptr;

private:
    ExportFileManager files_;
};

}  // namespace weft::test
