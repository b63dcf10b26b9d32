/*
 * Gives any note access to the settings of its document, under fixed string keys. Getters go
 * through Read, which always has a settings object to offer, while setters go through Settings and
 * do nothing when it returns null. The few getters that need another answer without a document
 * call Settings themselves. No value is cached here, so a change made through one note is seen
 * through every other note of the same document.
 */
#include "formats/settings/NodeSettings.h"

#include "formats/settings/Prefs.h"
#include "model/document/Hypertext.h"

namespace weft {

// A null document gives a facade over no note, which then reads defaults like a note without a
// document.
NodeSettings::NodeSettings(Hypertext const* document)
    : NodeFacade(document != nullptr ? document->Root() : nullptr) {}

// Looked up afresh on each call. The pointer is not const although the method is, because the
// settings belong to the document and not to this object; the setters depend on that.
Prefs* NodeSettings::Settings() const {
    return Valid() ? Prefs::Of(GetHypertext()) : nullptr;
}

Prefs const& NodeSettings::Read() const {
    // Made at the first read and shared by all notes from then on. It is const, so no setter can
    // alter the defaults for the others.
    static Prefs const empty(nullptr, nullptr);
    Prefs const* settings = Settings();
    return settings != nullptr ? *settings : empty;
}

long NodeSettings::LastBadgeFamily() const {
    return Read().GetInteger("LastBadgeFamily");
}

void NodeSettings::LastBadgeFamily(long family) {
    // The settings hold an int, so the family must fit in one to be read back unchanged.
    if (Prefs* settings = Settings()) settings->SetInteger("LastBadgeFamily", static_cast<int>(family));
}

std::string NodeSettings::GetInfoPane() const {
    return Read().GetString("GetInfoPane");
}

// Getter and setter share a name and are told apart by the argument; both must use the same key,
// or a value set here would not be read back.
void NodeSettings::GetInfoPane(std::string const& pane) {
    if (Prefs* settings = Settings()) settings->SetString("GetInfoPane", pane);
}

bool NodeSettings::AlwaysShowTextLinks() const {
    return Read().GetBoolean("AlwaysShowTextLinks");
}

void NodeSettings::AlwaysShowTextLinks(bool flag) {
    if (Prefs* settings = Settings()) settings->SetBoolean("AlwaysShowTextLinks", flag);
}

bool NodeSettings::TextLinkFrames() const {
    return Read().GetBoolean("TextLinkFrames");
}

void NodeSettings::TextLinkFrames(bool flag) {
    if (Prefs* settings = Settings()) settings->SetBoolean("TextLinkFrames", flag);
}

std::string NodeSettings::MapFont() const {
    return Read().GetString("MapFont");
}

void NodeSettings::MapFont(std::string const& font) {
    if (Prefs* settings = Settings()) settings->SetString("MapFont", font);
}

int NodeSettings::EnterKeyAction() const {
    return Read().GetInteger("EnterKeyAction");
}

int NodeSettings::ExpandMode() const {
    return Read().GetInteger("ExpandMode");
}

int NodeSettings::HTMLParagraphStyle() const {
    Prefs const* settings = Settings();
    // Without a document the answer is 1 whatever the empty settings hold, which makes IsProse
    // true for such a note.
    return settings != nullptr ? settings->GetInteger("HTMLParagraphStyle") : 1;
}

int NodeSettings::AfterLinkingSelect() const {
    Prefs const* settings = Settings();
    return settings != nullptr ? settings->GetInteger("AfterLinkingSelect") : 1;
}

std::string NodeSettings::Creator() const {
    return Read().GetString("Creator");
}

std::string NodeSettings::ExportTextTemplatePath() const {
    return Read().GetString("ExportTextTemplatePath");
}

std::string NodeSettings::GetImageExtension() const {
    return Read().GetImageExtension();
}

std::string NodeSettings::GetHTMLExtension() const {
    return Read().GetHTMLExtension();
}

std::string NodeSettings::ExportURL() const {
    return Read().GetString("ExportURL");
}

int NodeSettings::InspectorX() const {
    return Read().GetInteger("InspectorX");
}

int NodeSettings::InspectorY() const {
    return Read().GetInteger("InspectorY");
}

// The cast drops the fraction toward zero, so a point at 12.7, -3.5 is kept as 12, -3. The
// coordinates go under two separate keys.
void NodeSettings::InspectorPosition(SPoint const& point) {
    if (Prefs* settings = Settings()) {
        settings->SetInteger("InspectorX", static_cast<int>(point.x));
        settings->SetInteger("InspectorY", static_cast<int>(point.y));
    }
}

// Reads through the two virtual getters, so an override of either one also changes the point
// returned here.
SPoint NodeSettings::InspectorPosition() const {
    return SPoint(InspectorX(), InspectorY());
}

std::string NodeSettings::SystemAttributesCategory() const {
    return Read().GetString("SystemAttributesCategory");
}

void NodeSettings::SystemAttributesCategory(std::string const& category) {
    if (Prefs* settings = Settings()) settings->SetString("SystemAttributesCategory", category);
}

std::string NodeSettings::SystemAttributesSelection() const {
    return Read().GetString("SystemAttributesSelection");
}

void NodeSettings::SystemAttributesSelection(std::string const& selection) {
    if (Prefs* settings = Settings()) settings->SetString("SystemAttributesSelection", selection);
}

SFile NodeSettings::ExportFolder() const {
    return Read().GetExportFolder();
}

void NodeSettings::SetExportFolder(SFile const& folder) {
    if (Prefs* settings = Settings()) settings->SetExportFolder(folder);
}

// Like the image and HTML extensions, the export folder and the link colour, this asks a dedicated
// method of Prefs instead of reading a key, so the rules for the value stay in one place.
int NodeSettings::GetMapLabelSize() const {
    return Read().GetMapLabelSize();
}

PColor NodeSettings::TextLinkColor() const {
    return Read().TextLinkColor();
}

bool NodeSettings::DarkenOutlineColors() const {
    return Read().GetBoolean("DarkenOutlineColors");
}

bool NodeSettings::BlackOutlineText() const {
    return Read().GetBoolean("BlackOutlineText");
}

bool NodeSettings::OpaqueAdornments() const {
    return Read().GetBoolean("OpaqueAdornments");
}

std::string NodeSettings::GetInfoCategory() const {
    return Read().GetString("GetInfoCategory");
}

void NodeSettings::GetInfoCategory(std::string const& category) {
    if (Prefs* settings = Settings()) settings->SetString("GetInfoCategory", category);
}

std::string NodeSettings::GetInfoSelection() const {
    Prefs const* settings = Settings();
    // "Info" stands in for a missing document alone; a selection that is empty in the document's
    // settings comes back empty.
    return settings != nullptr ? settings->GetString("GetInfoSelection") : "Info";
}

void NodeSettings::GetInfoSelection(std::string const& selection) {
    if (Prefs* settings = Settings()) settings->SetString("GetInfoSelection", selection);
}

// The key has no final "s", unlike the method, and the setter below must spell it the same way.
bool NodeSettings::AutomaticAgentUpdates() const {
    return Read().GetBoolean("AutomaticAgentUpdate");
}

void NodeSettings::AutomaticAgentUpdates(bool flag) {
    if (Prefs* settings = Settings()) settings->SetBoolean("AutomaticAgentUpdate", flag);
}

// Kept under "LastLinkName", so a search for the method's name will not find the setting.
std::string NodeSettings::LastPathName() const {
    return Read().GetString("LastLinkName");
}

void NodeSettings::LastPathName(std::string const& name) {
    if (Prefs* settings = Settings()) settings->SetString("LastLinkName", name);
}

bool NodeSettings::ShouldUnderlineAliases() const {
    return Read().ShouldUnderlineAliases();
}

// The template test comes first and overrides the document's setting for that note.
bool NodeSettings::AutomaticLinkDetection() const {
    return !IsTemplate() && Read().GetBoolean("AutomaticLinkDetection");
}

// There is no template test here: a flag set through a template note is stored for the whole
// document and takes effect for its other notes.
void NodeSettings::SetAutomaticLinkDetection(bool flag) {
    if (Prefs* settings = Settings()) settings->SetBoolean("AutomaticLinkDetection", flag);
}

}  // namespace weft
