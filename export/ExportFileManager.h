#pragma once

#include <map>
#include <set>
#include <string>

namespace weft {

class Hypertext;
class Node;

// The unique local page names of one HTML export, taken from one snapshot of the document,
// and the relative addresses between pages. A local name is "/" before every level.
class ExportFileManager {
public:
    static constexpr char fileDelimiter = '/';

    explicit ExportFileManager(Hypertext* document);
    virtual ~ExportFileManager() = default;
    ExportFileManager(ExportFileManager const&) = delete;
    ExportFileManager& operator=(ExportFileManager const&) = delete;

    virtual std::string LocalFileName(Node const* note) const;
    virtual std::string LocalFolderName(Node const* note) const;
    virtual std::string LocalFolderPath(Node const* note) const;
    virtual std::string RelativeURL(Node const* target, Node const* page, std::string const& ending) const;
    virtual std::string FileNameFor(Node const* note) const;
    virtual std::string NameOfFile(Node const* note) const;
    // A new unique name for an auxiliary page beside the note's page.
    virtual std::string AuxFileName(Node const* note);
    virtual std::string ImageFileName(Node const* note, int index) const;
    virtual std::string ImageLocalFileName(Node const* note, int index) const;
    virtual std::string GetHTMLExtension(Node const* note) const;
    virtual std::string UniqueFileNameFor(Node const* note, std::string const& folder) const;
    virtual std::string StripExtension(std::string const& text) const;
    virtual std::string MakeFileNameFor(Node const* note) const;
    virtual std::string ShortNameFor(Node const* note) const;
    virtual std::string Variation(Node const* note, int number) const;

    static std::string UnixPath(std::string const& text);

protected:
    virtual void Initialize();
    virtual void AddName(Node* note, std::string const& prefix);

private:
    Hypertext* document_;
    std::set<std::string> used_;
    std::map<Node const*, std::string> names_;
};

}  // namespace weft
