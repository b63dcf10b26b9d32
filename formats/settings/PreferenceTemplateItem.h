#pragma once

#include "formats/settings/PreferenceItems.h"

namespace weft {

class Hypertext;

// The name of an HTML export template. The name is written and read as it is held, so names
// outside ASCII survive any number of saves; a name of 16384 characters or more is neither
// written nor read.
class PreferenceTemplateItem : public PreferenceStringItem {
public:
    using PreferenceStringItem::PreferenceStringItem;
    void PutValue(std::ostream& out) override;
    void FromXML(std::string const& text) override;

    // Whether the path, from the document's root, names a template note; false without one.
    virtual bool TemplateNoteExists(Hypertext const* document, std::string const& name) const;
    virtual void ChooseTemplate(std::string const& name) { *member_ = name; }
    // The note attribute a template choice corresponds to.
    virtual std::string GetAttribute() const { return "HTMLExportTemplate"; }
    virtual bool HasExternalTemplates() const { return false; }
};

// The name of a text export template.
class PreferenceTextTemplateItem : public PreferenceTemplateItem {
public:
    using PreferenceTemplateItem::PreferenceTemplateItem;
    std::string GetAttribute() const override { return "TextExportTemplate"; }
    // True without a document, else when the document names a text export template.
    bool HasExternalTemplates() const override;
};

}  // namespace weft
