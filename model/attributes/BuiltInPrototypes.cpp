/*
 * Finds or makes the ready-made prototype notes of a document, along with the top-level containers
 * for prototypes and incoming notes. Each maker passes a name and a fill function to Prototype,
 * which looks under the prototypes container and runs the fill only on a note it has just made.
 * Prototype gets the container from Container, which works the same way through TopLevel. So
 * asking twice gives the same note, and a user's later changes to it survive. The makers and the
 * lookups answer null when the document is absent or cannot be edited.
 */
#include "model/attributes/BuiltInPrototypes.h"

#include "model/reading/HTPath.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/Node.h"
#include "model/edits/NodeCleanupAction.h"
#include "model/nodes/NodePosition.h"

namespace weft {

namespace {
constexpr char kContainer[] = "/Prototypes";

// The markup, spelling and text settings the HTML Template and Code prototypes share.
void SetCodeText(Node* note) {
    for (char const* name :
         {"HTMLParagraphStart", "HTMLParagraphEnd", "HTMLFirstParagraphStart", "HTMLFirstParagraphEnd",
          "HTMLIndentedParagraphStart", "HTMLIndentedParagraphEnd"})
        note->Set(name, std::string());
    note->SetBoolean("NoSpelling", true);
    note->SetBoolean("SmartQuotes", false);
    note->SetLong("ParagraphSpacing", 0);
    note->SetLong("LineSpacing", 100);
    note->Set("TextFont", std::string("Andale Mono"));
    note->SetBoolean("AutomaticIndent", false);
    note->SetBoolean("HTMLDontExport", true);
    note->SetBoolean("TextSidebar", false);
}
}  // namespace

// Names must match exactly, case included. Null means either an unknown name or a prototype that
// could not be made.
Node* BuiltInPrototypes::Create(Hypertext* document, std::string const& name) {
    BuiltInPrototypes prototypes(document);
    if (name == "Person") return prototypes.ForPerson();
    if (name == "Event") return prototypes.ForEvent();
    if (name == "Task") return prototypes.ForTask();
    if (name == "HTML Template") return prototypes.ForTemplate();
    if (name == "Code") return prototypes.ForCode();
    if (name == "Dashboard") return prototypes.ForDashboard();
    if (name == "Reference") return prototypes.ForReference();
    return nullptr;
}

bool BuiltInPrototypes::CanEdit() const {
    return hypertext_ != nullptr && HypertextFacade(hypertext_).CanEdit();
}

// Does not test hypertext_ itself; HasContainer and TopLevel ask CanEdit before they call it.
Node* BuiltInPrototypes::Root() const {
    return HypertextFacade(hypertext_).Root();
}

// Null does not prove that the container is absent: a document that cannot be edited gets null
// too, and so do the Has methods built on this.
Node* BuiltInPrototypes::HasContainer() const {
    return CanEdit() ? HTPath::Get(Root(), kContainer) : nullptr;
}

// Takes the full path, such as "/Prototypes/Person", in the form that Prototype builds. It only
// looks and never creates the container.
Node* BuiltInPrototypes::Has(std::string const& path) const {
    Node* container = HasContainer();
    return container != nullptr ? HTPath::Get(container, path) : nullptr;
}

Node* BuiltInPrototypes::HasPersonPrototype() const {
    return Has("/Prototypes/Person");
}

Node* BuiltInPrototypes::HasReferencePrototype() const {
    return Has("/Prototypes/Reference");
}

Node* BuiltInPrototypes::HasEventPrototype() const {
    return Has("/Prototypes/Event");
}

void BuiltInPrototypes::BePrototype(Node* note) const {
    note->SetBoolean("IsPrototype", true);
}

// The action object lives for this statement alone, so nothing here keeps it for a later undo.
void BuiltInPrototypes::Cleanup(Node* container) const {
    NodeCleanupAction(container, 0.5, false).Redo();
}

// The name becomes both the last part of the path and the test for special cases, so "Task" is
// sought and made at "/Prototypes/Task". The container is made first if need be, even when the
// prototype itself then cannot be.
template <typename Fill>
Node* BuiltInPrototypes::Prototype(std::string const& name, Fill fill) {
    if (!CanEdit()) return nullptr;
    Node* container = Container();
    if (container == nullptr) return nullptr;
    HTPath path(std::string(kContainer) + "/" + name);
    // An existing note is returned as it stands, without being marked or filled again.
    if (Node* found = path.Get(container)) return found;
    Node* note = path.Create(container);
    if (note == nullptr) return nullptr;
    // Runs before the fill, and the Reference fill sets no badge, so the removal lasts.
    if (name == "Reference") note->Remove("Badge");
    // Set directly, so that the mark does not depend on the container's OnAdd action.
    BePrototype(note);
    fill(note);
    // Comes after the fill, so the container is tidied with the note's final Width and Height.
    Cleanup(container);
    return note;
}

// Find-or-make for paths taken from the root. The fill is skipped for a note that was already
// there, so it must hold first-time settings only.
template <typename Fill>
Node* BuiltInPrototypes::TopLevel(std::string const& path, Fill fill) {
    if (!CanEdit()) return nullptr;
    HTPath designator(path);
    if (Node* found = designator.Get(Root())) return found;
    Node* container = designator.Create(Root());
    if (container != nullptr) fill(container);
    return container;
}

Node* BuiltInPrototypes::Container() {
    return TopLevel(kContainer, [](Node* container) {
        // This is action text kept on the container, not something done here; it marks notes added
        // later.
        container->Set("OnAdd", std::string("$IsPrototype=true"));
        container->SetLong("Width", 10);
        container->SetLong("Height", 4);
        {
            // The structure is held for reading only while the position is chosen; the block ends
            // the hold before the settings below write to the note.
            auto hold = container->ReadStructure();
            NodePosition(container).ChoosePosition();
        }
        container->SetLong("MapScrollX", 6);
        container->SetBoolean("HTMLDontExport", true);
        container->SetBoolean("HTMLExportChildren", false);
    });
}

Node* BuiltInPrototypes::Inbox() {
    return TopLevel("/Inbox", [](Node* inbox) {
        inbox->SetLong("Width", 6);
        inbox->SetLong("Height", 4);
    });
}

Node* BuiltInPrototypes::ForPerson() {
    return Prototype("Person", [](Node* note) {
        note->Set("Badge", std::string("person"));
        note->Set("KeyAttributes",
                  std::string("FullName;Organization;Address;Email;Telephone;AIM;Twitter;URL"));
        note->Set("Color", std::string("green"));
        note->Set("Pattern", std::string());
        note->Set("Shape", std::string("lozenge"));
        note->SetDouble("Width", 4);
        // In the raw string \r stays a backslash and an r, leaving the escape for the expression
        // to read.
        note->Set("HoverExpression", std::string(R"($Organization+"\r"+$Email+" "+$Telephone)"));
    });
}

Node* BuiltInPrototypes::ForEvent() {
    return Prototype("Event", [](Node* note) {
        note->Set("Badge", std::string("clock"));
        note->Set("KeyAttributes", std::string("StartDate;EndDate;DueDate;TimelineBand"));
        note->Set("Color", std::string("muted red"));
        note->Set("Color2", std::string("dark red"));
        // With both dates the text is the start, " - " and the end; with a start alone it is just
        // the start; without a start nothing is shown, even if there is an end date.
        note->Set(
            "HoverExpression",
            std::string("if($StartDate){$StartDate.format('l')+if($EndDate){' - '+$EndDate.format('l')}}"));
    });
}

Node* BuiltInPrototypes::ForTask() {
    return Prototype("Task", [](Node* note) {
        note->Set("Badge", std::string("calendar"));
        note->Set("KeyAttributes", std::string("DueDate;Checked"));
        note->Set("Color", std::string("cool gray"));
        note->Set("Color2", std::string("dark cool gray"));
        note->Set("BorderStyle", std::string("plain"));
        note->Set("BorderColor", std::string("dark cool gray"));
        note->Set("Shape", std::string("tag"));
        // A note named Plan with 3 children shows as "Plan (3)", and with none as "Plan". The x
        // delimiter is needed because the text itself contains a parenthesis followed by a quote,
        // which would end a plain raw string.
        note->Set("DisplayExpression",
                  std::string(R"x(if($ChildCount){$Name+" ("+$ChildCount+")"}else{$Name})x"));
        note->Set("OnAdd", std::string(R"(Prototype|="Task")"));
    });
}

Node* BuiltInPrototypes::ForTemplate() {
    return Prototype("HTML Template", [](Node* note) {
        note->SetLong("Height", 3);
        note->SetLong("Width", 5);
        note->SetBoolean("IsTemplate", true);
        note->Set("Badge", std::string("tools"));
        note->Set("Color", std::string("lighter black"));
        SetCodeText(note);
        // The action names this prototype by its literal name, so it must change along with the
        // name passed to Prototype.
        note->Set("OnAdd", std::string(R"($Prototype="HTML Template";$IsTemplate=true;)"));
        // Here \r is an ordinary escape, so the text ends in two real carriage returns.
        note->Set("Text", std::string("<!--  Kelpforge: ^title -->\r\r"));
    });
}

// Shares its text settings with the HTML Template prototype but is marked as no template and has
// no OnAdd action of its own.
Node* BuiltInPrototypes::ForCode() {
    return Prototype("Code", [](Node* note) {
        note->SetBoolean("IsTemplate", false);
        note->Set("Badge", std::string("design"));
        note->Set("Color", std::string("lightest black"));
        SetCodeText(note);
    });
}

Node* BuiltInPrototypes::ForDashboard() {
    return Prototype("Dashboard", [](Node* note) {
        // The first entry spells out std::pair so that the list's type can be deduced; the bare
        // braces after it follow that type. Numbers are given as text too, since one call to Set
        // serves the whole list.
        for (auto [name, text] : {std::pair{"Height", "3"},
                                  {"NameAlignment", "center"},
                                  {"SubtitleSize", "250"},
                                  {"SubtitleColor", "light green"},
                                  {"TitleOpacity", "50"},
                                  {"SubtitleOpacity", "100"},
                                  {"KeyAttributes", "SubtitleColor;Subtitle"},
                                  {"Subtitle", "42"}})
            note->Set(name, std::string(text));
    });
}

Node* BuiltInPrototypes::ForReference() {
    return Prototype("Reference", [](Node* note) {
        note->Set(
            "KeyAttributes",
            std::string("Authors;ArticleTitle;BookTitle;Journal;Publisher;PublicationCity;PublicationYear;"
                        "RefKeywords;"));
        note->Set("Color", std::string("muted green"));
        note->Set("Color2", std::string("dark green"));
        note->Set("Pattern", std::string("gradient"));
    });
}

// Create does not know this name, so the prototype is made only by calling this method directly.
Node* BuiltInPrototypes::ForExplodedNotes() {
    return Prototype("Exploded Notes",
                     [](Node* note) { note->Set("KeyAttributes", std::string("ChildCount;")); });
}

}  // namespace weft
