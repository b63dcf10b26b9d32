#pragma once

#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace weft {

class AbstractHTMLView;
class ExportElement;
class Exporter;
class Link;
class Node;
class SFile;

// An export template parsed into its element tree and bound to the exporter that asks for it,
// with the state its elements need while one page is written. Used on one thread only.
class ExportTemplate {
public:
    ExportTemplate(std::istream& in, Exporter* exporter, ExportTemplate const* parent);
    ExportTemplate(std::string const& text, Exporter* exporter, ExportTemplate const* parent);
    // From a template note: its text, and its name as the template's name.
    ExportTemplate(Node const* templateNote, Exporter* exporter, ExportTemplate const* parent);
    virtual ~ExportTemplate();
    ExportTemplate(ExportTemplate const&) = delete;
    ExportTemplate& operator=(ExportTemplate const&) = delete;

    virtual bool IsValid() const;
    virtual void Export(std::ostream& out, Node const* note, Node const* exporting, AbstractHTMLView* view);
    virtual std::string EntityFilter(std::string const& text, bool keepAmpersands) const;
    virtual ExportElement* GetRoot() const { return root_.get(); }
    virtual Node const* ExportingNode() const { return exporting_; }
    // Writes an auxiliary page beside the note's page, the text standing for a note's text;
    // answers its name, which the caller links to.
    virtual std::string ExportAuxFile(Node const* note, std::string const& text);
    virtual std::string DoTextMarkup(Node const* note, int length);
    virtual std::string const& GetName() const { return name_; }
    virtual void SetName(std::string const& name) { name_ = name; }
    // The include guard counts at the outermost template: at most 90 inclusions per page.
    virtual bool AlreadyIncluded(Node const* note) const;
    virtual void Including(Node const* note);
    // A note being written by inclusion counts as exported while it is written, whatever its
    // "HTMLDontExport" says: the note itself is never changed. Kept at the outermost template.
    virtual void Allowing(Node const* note, bool allowed);
    virtual bool IsAllowed(Node const* note) const;
    virtual void UseEntities(bool flag) { useEntities_ = flag; }
    virtual bool UseEntities() const { return useEntities_; }
    virtual void ForLink(Link const* link) { link_ = link; }
    virtual Link const* ForLink() const { return link_; }
    virtual Exporter* GetExporter() const { return exporter_; }
    virtual bool ExportingTextFrom(Node const* note) const {
        return note != nullptr && note == textTemplate_;
    }
    virtual std::string URLFor(Node const* note, Node const* page) const;
    virtual std::string HostFor(Node const* note) const;
    virtual bool HasChildLinks() const;
    virtual bool HasTextLinks() const;
    virtual bool HasLinkNames() const;
    virtual bool HasBasicLinks() const;
    virtual std::string AuxFileName(Node const* note) const;
    virtual std::string ImageFileName(Node const* note, int index) const;
    virtual std::string ImageLocalFileName(Node const* note, int index) const;
    virtual std::string RootPath() const;
    virtual void RootPath(std::string const& path);
    virtual Node const* Exporting() const;
    virtual std::string FileNameFor(Node const* note) const;
    virtual std::string NameOfFile(Node const* note) const;
    virtual int OpenFileFor(std::string const& name, SFile& file) const;
    virtual SFile GetExportFolder() const;
    virtual void ReadTemplate(std::istream& in);
    // Writes the note's output as the whole content of the file; answers 0.
    virtual int Export(SFile& file, Node const* note);
    virtual bool ExportingHTML() const;
    // The note's plain text, cut to at most length bytes (never inside a character) when above 0.
    virtual std::string DoPlainTextMarkup(Node const* note, int length) const;
    virtual bool IsTemplate(std::string const& text) const { return text.find('^') != std::string::npos; }
    // Evaluates a text as a template for the note, which cannot then insert its own text.
    virtual std::string ParseTemplate(std::string const& text, Node const* note);

private:
    ExportTemplate const& Outermost() const;

    std::unique_ptr<ExportElement> root_;
    Exporter* exporter_;
    ExportTemplate const* parent_;
    bool valid_ = false;
    bool useEntities_ = true;
    std::string name_;
    std::string auxText_;
    mutable std::map<Node const*, int> includeCounts_;
    mutable std::vector<Node const*> allowed_;
    Node const* textTemplate_ = nullptr;
    Node const* exporting_ = nullptr;
    Link const* link_ = nullptr;
};

}  // namespace weft
