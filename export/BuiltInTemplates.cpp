/*
 * Finds or makes template notes, filling them from template files and giving them the template
 * prototype. The public makers go through For or ForUserTemplate, which get the container first,
 * so a document that may not be edited yields null throughout. The page, Scrivener, OPML and
 * imported templates then pass through Default, which fills in the document's default template if
 * it has none.
 */
#include "export/BuiltInTemplates.h"

#include "export/STemplateFile.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/BuiltInPrototypes.h"
#include "model/collections/NodeFinder.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"
#include "model/reading/HTPath.h"

namespace weft {

namespace {

constexpr char kContainer[] = "/Templates";

}  // namespace

// The null test comes first because the facade calls need a document; HasContainer and Container
// ask here before they use Root.
bool BuiltInTemplates::CanEdit() const {
    return document_ != nullptr && HypertextFacade(document_).Valid() && HypertextFacade(document_).CanEdit();
}

Node* BuiltInTemplates::Root() const {
    return HypertextFacade(document_).Root();
}

Node* BuiltInTemplates::HasContainer() const {
    return CanEdit() ? HTPath::Get(Root(), kContainer) : nullptr;
}

Node* BuiltInTemplates::Container() {
    if (!CanEdit()) return nullptr;
    if (Node* found = HasContainer()) return found;
    // With nothing at "/Templates", a note of that name elsewhere in the document serves as the
    // container, so no second one is made and its settings stay untouched.
    if (Node* named = NodeFinder(document_).FindNodeNamed("Templates")) return named;
    Node* container = HTPath(kContainer).Create(Root());
    if (container == nullptr) return nullptr;
    container->Set("OnAdd", std::string(R"($Prototype="HTML Template";$IsTemplate=true;)"));
    container->SetLong("Width", 10);
    container->SetLong("Height", 4);
    container->SetLong("MapScrollX", 6);
    container->SetBoolean("HTMLDontExport", true);
    container->SetBoolean("HTMLExportChildren", false);
    return container;
}

Node* BuiltInTemplates::For(std::string const& name, std::string const& fileName) {
    Node* container = Container();
    return container != nullptr ? For(name, fileName, container) : nullptr;
}

// An existing note is returned before the prototype or text is set, which keeps the user's edits.
// If the file is missing, the new note is still returned, with no text set here.
Node* BuiltInTemplates::For(std::string const& name, std::string const& fileName, Node* parent) {
    HTPath const path(name);
    if (Node* found = path.Get(parent)) return found;
    Node* note = path.Create(parent);
    if (note == nullptr) return nullptr;
    NodeFacade(note).SetPrototype(BuiltInPrototypes(document_).ForTemplate());
    SFile const file = STemplateFile::BuiltInTemplate(document_, fileName);
    if (file.Exists()) NodeText(note).SetText(file.Read());
    return note;
}

Node* BuiltInTemplates::ForUserTemplate(std::string const& name, std::string const& fileName) {
    Node* container = Container();
    return container != nullptr ? ForUserTemplate(name, fileName, container) : nullptr;
}

// Unlike For, this sets the prototype and text on an existing note too, so importing again
// overwrites edits with the file's contents. When the file is missing, the text stays as it was.
Node* BuiltInTemplates::ForUserTemplate(std::string const& name, std::string const& fileName, Node* parent) {
    HTPath const path(name);
    Node* note = path.Get(parent);
    if (note == nullptr) note = path.Create(parent);
    if (note == nullptr) return nullptr;
    NodeFacade(note).SetPrototype(BuiltInPrototypes(document_).ForTemplate());
    SFile const file = SFile::UserTemplateFile(fileName);
    if (file.Exists()) NodeText(note).SetText(file.Read());
    return note;
}

Node* BuiltInTemplates::WithItem(std::string const& name, std::string const& item) {
    Node* page = For(name, name);
    // The item is looked up relative to the page, not the container, so each page gets its own
    // child.
    if (page != nullptr) For(item, item, page);
    return page;
}

Node* BuiltInTemplates::Default(Node* note) {
    if (note != nullptr) MakeDefaultTemplateIfNecessary(note);
    return note;
}

Node* BuiltInTemplates::ForPage() {
    return Default(WithItem("HTML page", "HTML item"));
}

Node* BuiltInTemplates::ForScrivener() {
    return Default(ForScrivenerInternal());
}

Node* BuiltInTemplates::ForScrivenerInternal() {
    return WithItem("Scrivener", "Scrivener item");
}

Node* BuiltInTemplates::ForOPML() {
    return Default(ForOPMLInternal());
}

Node* BuiltInTemplates::ForOPMLInternal() {
    return WithItem("OPML", "OPML item");
}

// Does not pass through Default, so making the outline template never sets the document's default.
Node* BuiltInTemplates::ForOutline() {
    return For("Outline", "Outline");
}

Node* BuiltInTemplates::ImportTemplate(std::string const& name) {
    return Default(ForUserTemplate(name, name));
}

// The first template wins: after ForPage has set the default, ForOPML leaves it alone. The default
// is kept as the note's path text, not as a pointer to the note.
void BuiltInTemplates::MakeDefaultTemplateIfNecessary(Node* note) {
    AttributeInfo const info(document_);
    if (!info.GetDefaultValueOf("HTMLExportTemplate").empty()) return;
    info.SetDefault("HTMLExportTemplate", NodeFacade(note).GetString("Path"));
}

}  // namespace weft
