/*
 * Reads and writes the names of export templates and tells whether a name leads to a template. A
 * name is followed as a path from the document's root, and the note it reaches counts only if it
 * is marked as a template.
 */
#include "formats/settings/PreferenceTemplateItem.h"

#include "model/attributes/DocumentSettings.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/reading/HTPath.h"

namespace weft {

namespace {

constexpr std::size_t TemplateNameLimit = 16384;

}  // namespace

void PreferenceTemplateItem::PutValue(std::ostream& out) {
    if (member_->size() < TemplateNameLimit) out << Encode(*member_);
}

void PreferenceTemplateItem::FromXML(std::string const& text) {
    if (text.size() < TemplateNameLimit) PreferenceStringItem::FromXML(text);
}

bool PreferenceTemplateItem::TemplateNoteExists(Hypertext const* document, std::string const& name) const {
    // With no document or no name there is nothing to look up.
    if (document == nullptr || name.empty()) return false;
    Node const* note = HTPath::Get(static_cast<Node const*>(document->Root()), name);
    return note != nullptr && note->IsTemplate();
}

bool PreferenceTextTemplateItem::HasExternalTemplates() const {
    if (hypertext_ == nullptr) return true;
    DocumentSettings const* settings = hypertext_->GetPreferences();
    // A document without settings counts as having no external templates.
    return settings != nullptr && !settings->GetString("ExportTextTemplatePath").empty();
}

}  // namespace weft
