#pragma once

#include <string>

#include "foundation/files/SFile.h"
#include "model/nodes/NodeFacade.h"

namespace weft {

// The export questions about one note, answered from its HTML attributes.
class NodeExport : public NodeFacade {
public:
    explicit NodeExport(Node const* note) : NodeFacade(note) {}

    // Lets a valid note do its periodic work now: its smart adornments, and an agent its own
    // gathering.
    virtual void DoSelf() const;
    // Whether the note can have a page at all.
    virtual bool IsExportable() const;
    virtual bool HasExportableChildren() const;
    virtual bool CanBeExported() const;
    virtual bool CanExportChildren() const;
    // Exportable, and no ancestor below the root keeps its children back.
    virtual bool WillBeExported() const;
    virtual std::string GetHTMLExtension() const;
    virtual std::string FileName() const;
    virtual std::string DefaultFileName() const;
    virtual std::string ExportFileName() const;
    virtual Node* HTPath(std::string const& path) const;
    virtual std::string PathName() const;
    // PathName without its final "/"; empty for the root.
    virtual std::string NSPathName() const;
    // The page's path below the export folder from each level's file name: "/Note/Child.html".
    virtual std::string ExportPath() const;
    virtual bool IsUntitled() const;
    // The outline number such as "3.2"; empty for the root.
    virtual std::string GetSectionNumber() const;
    virtual std::string OpenParagraphMarkup(int index, char32_t first) const;
    virtual std::string CloseParagraphMarkup(int index, char32_t first) const;
    // The document's export folder when it exists, else the user's Desktop folder.
    virtual SFile ExportFolder() const;

    // The text cut to at most limit bytes, never inside a UTF-8 character.
    static std::string CutUTF8(std::string const& text, std::size_t limit);
    // A name from a note made safe as one level of a path: separators and control bytes become
    // the spacer, as does a whole "." or ".."; a result that is still "." or ".." becomes "_".
    static std::string Confined(std::string const& name, std::string const& spacer);
    // The name, unless it is "." or "..", which become "_": no made name may stay in its
    // folder or climb out of it.
    static std::string Whole(std::string name);
    static constexpr char kSafeSpacer[] = "_";

private:
    // The note's spacer, confined as a name is.
    std::string Spacer() const;
};

}  // namespace weft
