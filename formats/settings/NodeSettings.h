#pragma once

#include <string>

#include "foundation/files/SFile.h"
#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SPoint.h"
#include "model/nodes/NodeFacade.h"

namespace weft {

class Hypertext;
class Prefs;

// The document-wide settings reached from any note of the document. A note without a
// document reads the defaults of an empty settings object and changes nothing.
class NodeSettings : public NodeFacade {
public:
    explicit NodeSettings(Node const* note) : NodeFacade(note) {}
    // Over the document's root note.
    explicit NodeSettings(Hypertext const* document);

    virtual long LastBadgeFamily() const;
    virtual void LastBadgeFamily(long family);
    virtual std::string GetInfoPane() const;
    virtual void GetInfoPane(std::string const& pane);
    virtual bool AlwaysShowTextLinks() const;
    virtual void AlwaysShowTextLinks(bool flag);
    virtual bool TextLinkFrames() const;
    virtual void TextLinkFrames(bool flag);
    virtual std::string MapFont() const;
    virtual void MapFont(std::string const& font);
    virtual int EnterKeyAction() const;
    virtual int ExpandMode() const;
    // 1 without a document.
    virtual int HTMLParagraphStyle() const;
    virtual int AfterLinkingSelect() const;
    virtual std::string Creator() const;
    virtual bool IsProse() const { return HTMLParagraphStyle() == 1; }
    virtual std::string ExportTextTemplatePath() const;
    virtual std::string GetImageExtension() const;
    virtual std::string GetHTMLExtension() const;
    virtual std::string ExportURL() const;
    virtual int InspectorX() const;
    virtual int InspectorY() const;
    // Stores the point's coordinates truncated to whole numbers.
    virtual void InspectorPosition(SPoint const& point);
    virtual SPoint InspectorPosition() const;
    virtual std::string SystemAttributesCategory() const;
    virtual void SystemAttributesCategory(std::string const& category);
    virtual std::string SystemAttributesSelection() const;
    virtual void SystemAttributesSelection(std::string const& selection);
    virtual SFile ExportFolder() const;
    virtual void SetExportFolder(SFile const& folder);
    virtual int GetMapLabelSize() const;
    virtual PColor TextLinkColor() const;
    virtual bool DarkenOutlineColors() const;
    virtual bool BlackOutlineText() const;
    virtual bool OpaqueAdornments() const;
    virtual std::string GetInfoCategory() const;
    virtual void GetInfoCategory(std::string const& category);
    // "Info" without a document.
    virtual std::string GetInfoSelection() const;
    virtual void GetInfoSelection(std::string const& selection);
    virtual bool AutomaticAgentUpdates() const;
    virtual void AutomaticAgentUpdates(bool flag);
    // The name of the link type used last.
    virtual std::string LastPathName() const;
    virtual void LastPathName(std::string const& name);
    virtual bool ShouldUnderlineAliases() const;
    // Never for a template note.
    virtual bool AutomaticLinkDetection() const;
    virtual void SetAutomaticLinkDetection(bool flag);

private:
    // The document's settings, or null when the note has none.
    Prefs* Settings() const;
    // The document's settings, or those of an empty settings object.
    Prefs const& Read() const;
};

}  // namespace weft
