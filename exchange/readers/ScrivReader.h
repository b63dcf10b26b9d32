#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "exchange/readers/ScrivLabels.h"
#include "foundation/xml/XMLReader.h"

namespace weft {

class Hypertext;
class Node;

// A text link read from a project's links file, made once every note exists.
struct ScrivLinkMemo {
    Node* source = nullptr;
    Node* target = nullptr;
    int start = -1;
    int length = 0;
    std::string binderID;
};

// A reference of a binder item: a link to another item, or a web address.
struct ScrivReferenceMemo {
    Node* source = nullptr;
    Node* target = nullptr;
    std::string destination;
    std::string binderID;
};

// Imports a project package (a folder holding an XML project file and per-item files) into a
// document: the binder becomes an outline of notes under the root, with texts, synopses,
// notes, labels, statuses, keywords, custom metadata, corkboard places and links.
class ScrivReader : public XMLReader {
public:
    // Finds and parses the package's project file.
    explicit ScrivReader(std::filesystem::path package);

    // The whole import; false, with Problem() saying why, for a package that has no project
    // file or binder or whose project file is not well-formed: nothing is made then.
    virtual bool ImportTo(Hypertext* document);
    std::string const& Problem() const { return problem_; }

    virtual XMLItem* Binder() const;
    virtual XMLItem* LabelSettings() const;
    virtual XMLItem* StatusSettings() const;
    virtual XMLItem* KeywordSettings() const;
    virtual void ImportBinderTo(XMLItem* item, Node* parent);
    virtual void ImportMetadata(XMLItem* metadata, Node* note);
    virtual void ImportMetadataStatus(XMLItem* metadata, Node* note);
    virtual void ImportMetadataLabel(XMLItem* metadata, Node* note);
    virtual void ImportCorkboard(XMLItem* corkboard, Node* note);
    virtual void ImportKeywords(XMLItem* keywords, Node* note);
    virtual void ImportReferences(XMLItem* references, Node* note);
    virtual void IdentifyTemplateFolder();
    virtual void ImportText(Node* note);
    virtual void ImportSynopsis(Node* note);
    virtual void ImportNote(Node* note);
    virtual void ImportLinks(Node* note);
    virtual void ImportImage(Node*) {}
    virtual ScrivLabels ImportLabels();
    virtual ScrivStatuses ImportStatuses();
    virtual ScrivKeywords ImportKeywords();
    virtual void ImportCustomMetadata(Hypertext* document);
    virtual void ImportCustomMetadata(XMLItem* metadata, Node* note);
    virtual void ImportFlag(XMLItem* parent, Node* note, char const* element, char const* attribute);
    virtual void ImportString(XMLItem* parent, Node* note, char const* element, char const* attribute);
    virtual void SetupKelpforgeNode(XMLItem const* item, Node* note);
    virtual std::string ScrivenerType(XMLItem const* item) const;
    virtual bool CreateTextLinks(Hypertext* document);
    virtual void CreateTextLink(Hypertext* document, ScrivLinkMemo const& memo);
    virtual void CreateReferenceLink(Hypertext* document, ScrivReferenceMemo const& memo);
    // The bytes of a regular file below the package, found entry by entry; empty otherwise.
    virtual std::string FileDataFor(std::string const& path) const;
    virtual bool HasFile(std::string const& path) const;

private:
    XMLItem* Settings(std::string_view name) const;
    void ImportBinderTo(XMLItem* item, Node* parent, int depth);
    // The file below the package that path names, entry by entry: no link, nothing but regular
    // files at the end and folders on the way.
    std::filesystem::path Find(std::string const& path) const;

    std::filesystem::path package_;
    bool parsed_ = false;
    std::string problem_;
    ScrivLabels labels_;
    ScrivStatuses statuses_;
    ScrivKeywords keywords_;
    std::string templateFolderID_;
    std::map<std::string, std::pair<double, double>> positions_;
    std::map<std::string, Node*> notesByID_;
    std::vector<ScrivLinkMemo> linkMemos_;
    std::vector<ScrivReferenceMemo> referenceMemos_;
    bool tooDeep_ = false;
};

}  // namespace weft
