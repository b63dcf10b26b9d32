/*
 * Gives caret elements their shared services: evaluating arguments, finding notes, choosing what
 * may be exported, loading templates and parsing nested elements. Argument text that holds a caret
 * goes from EvaluateArgument through a parsed template back to a string, and FromStream reads one
 * element and leaves its making to Create. The note lookups evaluate their designator the same way
 * before they search. Many services accept a null template and then fall back to a default, so
 * elements can also be evaluated outside an export. EvaluationNesting is shared by the evaluations
 * of a thread and bounds their recursion.
 */
#include "export/MarkupExportElement.h"

#include <cctype>
#include <sstream>

#include "export/ExportElementParser.h"
#include "export/ExportTemplate.h"
#include "export/HTMLEncoder.h"
#include "export/NodeExport.h"
#include "foundation/text/Parser.h"
#include "model/links/Link.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"
#include "model/reading/HTPath.h"

namespace weft {

namespace {

// Counts one argument evaluation on this thread for as long as it runs.
class Nesting {
public:
    // The destructor undoes the count on each way out, exceptions included, so a failed evaluation
    // does not use up the limit.
    Nesting() { ++ExportElement::EvaluationNesting; }
    ~Nesting() { --ExportElement::EvaluationNesting; }
    // A copy would count down once more than was counted up.
    Nesting(Nesting const&) = delete;
    Nesting& operator=(Nesting const&) = delete;
};

}  // namespace

// args_ is built from the member arguments_, since the parameter has been moved from by then. This
// relies on arguments_ being declared before args_ in the class.
MarkupExportElement::MarkupExportElement(std::string name, std::string arguments)
    : name_(std::move(name)), arguments_(std::move(arguments)), args_(arguments_, ',', true) {}

int MarkupExportElement::Export(std::ostream& stream, Node const* note, ExportTemplate* exportTemplate,
                                AbstractHTMLView* view) const {
    std::string value = ExportValue(note, exportTemplate);
    // The view is optional; it receives the same value that goes to the stream.
    if (view != nullptr) view->Add(this, value);
    stream << value;
    return 0;
}

std::string MarkupExportElement::lowercase(std::string const& text) {
    std::string out = text;
    // The cast is needed because tolower is undefined for negative values other than EOF.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string MarkupExportElement::TrimQuotes(std::string const& text) const {
    return text.empty() ? text : Parser::TrimQuotes(text);
}

std::string MarkupExportElement::EvaluateArgument(std::string const& text, Node const* note,
                                                  ExportTemplate* exportTemplate) const {
    // Plain text is returned without any parsing, which also keeps it out of the nesting count.
    if (text.find('^') == std::string::npos) return text;
    // Twenty evaluations may be open at once. The next one inside them gets its text back with the
    // carets still in it, which ends an argument that leads to itself.
    if (EvaluationNesting >= 20) return text;
    Nesting nesting;
    try {
        return ExportElement::FromString(text)->ExportValue(note, exportTemplate);
    } catch (std::exception const&) {
        // A standard exception from parsing or evaluating costs only this argument, which becomes
        // empty; the export goes on.
        return {};
    }
}

Node const* MarkupExportElement::GetCurrentNode(ExportTemplate* exportTemplate) const {
    return exportTemplate != nullptr ? exportTemplate->Exporting() : nullptr;
}

Node const* MarkupExportElement::GetNodeNamed(Node const* note, std::string const& designator,
                                              ExportTemplate* exportTemplate, bool strict) const {
    // A null note yields null even when the lookup is not strict.
    if (note == nullptr) return nullptr;
    std::string text = EvaluateArgument(TrimQuotes(designator), note, exportTemplate);
    if (text.empty()) return note;
    Node const* found = nullptr;
    // The reserved words match exactly and only when their context is there. Without a template,
    // or without a listed link for "source" and "destination", the word is looked up as a path.
    if (text == "current" && exportTemplate != nullptr) {
        found = GetCurrentNode(exportTemplate);
    } else if ((text == "source" || text == "destination") && exportTemplate != nullptr &&
               exportTemplate->ForLink() != nullptr) {
        Link const* link = exportTemplate->ForLink();
        found = text == "source" ? link->SourceNode() : link->DestNode();
    } else {
        found = HTExportPath(text).Get(note);
    }
    // This fallback also covers a reserved word that led to null, such as a link without a
    // destination note.
    if (found == nullptr && !strict) return note;
    return found;
}

// Looks for the name among the descendants of the scope, in outline order, so the first of several
// equal names wins. When nothing matches, a strict lookup gives null and a lenient one starts over
// without the scope.
Node const* MarkupExportElement::GetNodeNamed(Node const* note, Node const* scope,
                                              std::string const& designator, ExportTemplate* exportTemplate,
                                              bool strict) const {
    if (scope == nullptr) return GetNodeNamed(note, designator, exportTemplate, strict);
    std::string name = EvaluateArgument(designator, note, nullptr);
    for (Node const* n = scope->Next(); n != nullptr && n->IsDescendedFrom(scope) && n != scope;
         n = n->Next()) {
        // A hidden note is passed over, but the walk still enters its descendants.
        if (!n->IsHidden() && n->Name() == name) return n;
    }
    return strict ? nullptr : GetNodeNamed(note, designator, exportTemplate, false);
}

bool MarkupExportElement::CanBeExported(Node const* note) const {
    return NodeExport(note).CanBeExported();
}

bool MarkupExportElement::CanBeExported(Node const* note, ExportTemplate* exportTemplate) const {
    if (CanBeExported(note)) return true;
    if (exportTemplate == nullptr || !exportTemplate->IsAllowed(note)) return false;
    NodeExport facet(note);
    // The template's permission does not lift these conditions: the root and notes that are not
    // exportable stay out.
    return facet.Valid() && !facet.IsRoot() && facet.IsExportable();
}

// The note must be exportable itself, and each ancestor below the root must let its children be
// exported. One refusal anywhere up the chain is enough.
bool MarkupExportElement::IsExported(Node const* note) const {
    if (note == nullptr || !CanBeExported(note)) return false;
    for (Node const* up = note->Father(); up != nullptr && !up->IsRoot(); up = up->Father()) {
        if (!NodeExport(up).CanExportChildren()) return false;
    }
    return true;
}

Node const* MarkupExportElement::Next(Node const* note) const {
    if (note == nullptr) return nullptr;
    for (Node const* t = note->Next(); t != nullptr; t = t->Next()) {
        if (CanBeExported(t)) return t;
        // The first unexportable note outside the starting note ends the search, even if
        // exportable ones follow. With an unexportable child and then B, the result is B, or null
        // if B cannot be exported.
        if (!t->IsDescendedFrom(note)) return nullptr;
    }
    return nullptr;
}

Node const* MarkupExportElement::Previous(Node const* note) const {
    if (note == nullptr) return nullptr;
    // The root ends the walk and is never returned.
    for (Node const* t = note->Previous(); t != nullptr && !t->IsRoot(); t = t->Previous()) {
        if (CanBeExported(t)) return t;
        if (!t->IsDescendedFrom(note)) return nullptr;
    }
    return nullptr;
}

// Unlike Next, this passes over any number of unexportable notes, since it stays on one level.
Node const* MarkupExportElement::NextSibling(Node const* note) const {
    for (Node const* t = note != nullptr ? note->Brother() : nullptr; t != nullptr; t = t->Brother()) {
        if (CanBeExported(t)) return t;
    }
    return nullptr;
}

Node const* MarkupExportElement::PrevSibling(Node const* note) const {
    for (Node const* t = note != nullptr ? note->ElderBrother() : nullptr; t != nullptr;
         t = t->ElderBrother()) {
        if (CanBeExported(t)) return t;
    }
    return nullptr;
}

bool MarkupExportElement::AlreadyIncluded(Node const* note, ExportTemplate* exportTemplate) const {
    // Without a template there is no record of inclusions, so nothing counts as included.
    return exportTemplate != nullptr && exportTemplate->AlreadyIncluded(note);
}

void MarkupExportElement::Including(Node const* note, ExportTemplate* exportTemplate) const {
    if (exportTemplate != nullptr) exportTemplate->Including(note);
}

bool MarkupExportElement::EncodeEntities(Node const* note) const {
    return note == nullptr || note->GetBoolean("HTMLEntities");
}

bool MarkupExportElement::UsingEntities(ExportTemplate* exportTemplate) const {
    return exportTemplate == nullptr || exportTemplate->UseEntities();
}

// With "HTMLEntities" off the text comes back untouched, carets included. Without a template it is
// filtered but not evaluated; with one it is evaluated, and filtered only if the template uses
// entities.
std::string MarkupExportElement::EntityFilter(std::string const& text, Node const* note,
                                              ExportTemplate* exportTemplate) const {
    if (!EncodeEntities(note)) return text;
    if (exportTemplate == nullptr) return HTMLEncoder::EntityFilter(text, false, false);
    std::string value = EvaluateArgument(text, note, exportTemplate);
    bool quote = note != nullptr && note->GetBoolean("HTMLQuoteHTML");
    return exportTemplate->UseEntities() ? HTMLEncoder::EntityFilter(value, false, quote) : value;
}

std::string MarkupExportElement::URLFor(Node const* note, Node const* from,
                                        ExportTemplate* exportTemplate) const {
    return exportTemplate != nullptr ? exportTemplate->URLFor(note, from) : std::string();
}

std::unique_ptr<ExportTemplate> MarkupExportElement::LoadExportTemplate(
    std::string const& name, Node const* note, Node const* current, ExportTemplate* exportTemplate) const {
    // An empty name means the template set in the note itself.
    if (name.empty()) return LoadExportTemplate(note, exportTemplate);
    Node const* templateNote = HTPath::Get(note, EvaluateArgument(name, note, exportTemplate));
    if (templateNote == nullptr || !templateNote->IsTemplate()) return nullptr;
    // The new template gets the same exporter and the calling template as its context. The caller
    // owns it and must expect null instead when no template note is found.
    return std::make_unique<ExportTemplate>(
        templateNote, exportTemplate != nullptr ? exportTemplate->GetExporter() : nullptr, exportTemplate);
}

std::unique_ptr<ExportTemplate> MarkupExportElement::LoadExportTemplate(
    Node const* note, ExportTemplate* exportTemplate) const {
    Node const* templateNote = ExportTemplateInNote(note);
    if (templateNote == nullptr || !templateNote->IsTemplate()) return nullptr;
    return std::make_unique<ExportTemplate>(
        templateNote, exportTemplate != nullptr ? exportTemplate->GetExporter() : nullptr, exportTemplate);
}

Node const* MarkupExportElement::ExportTemplateInNote(Node const* note) const {
    if (note == nullptr) return nullptr;
    std::string path = note->GetString("HTMLExportTemplate");
    return path.empty() ? nullptr : HTPath::Get(note, path);
}

void MarkupExportElement::ParseArgument() {
    std::istringstream in(arguments_);
    while (in.peek() == ' ' || in.peek() == '\t' || in.peek() == '\n' || in.peek() == '\r') in.get();
    bool endsWithElement = false;
    while (in.peek() != std::char_traits<char>::eof()) {
        if (in.peek() == '^') {
            in.get();
            // The caret has to be consumed first, as FromStream starts at the name. release()
            // passes the bare pointer on to Add.
            Add(FromStream(in).release());
            endsWithElement = true;
        } else {
            LiteralElementParser literal(in);
            Add(literal.Parse());
            endsWithElement = false;
        }
    }
    // Text that ends in an element and closes with ")" or "^" gets an empty literal at its end:
    // "^get(Name)" yields the element and "". Empty or blank text yields the empty literal alone.
    bool closed = !arguments_.empty() && (arguments_.back() == ')' || arguments_.back() == '^');
    if (Count() == 0 || (endsWithElement && closed)) Add(new LiteralElement(""));
}

std::unique_ptr<ExportElement> MarkupExportElement::FromStream(std::istream& stream) {
    ExportElementParser parser(stream);
    // Lives until Create returns, so elements parsed from the same stream inside Create count as
    // deeper.
    ExportElementParser::Deeper deeper;
    ExportElementNameParser names(stream);
    std::string name = names.Token();
    std::string arguments;
    // Arguments are read only if the parenthesis is the very next character after the name;
    // otherwise it stays in the stream.
    if (stream.peek() == '(') arguments = parser.ParentheticalExpression();
    return Create(name, arguments, stream);
}

Node const* MarkupNodeRelative::GetNode(Node const* note, ExportTemplate* exportTemplate, bool strict) const {
    // Without arguments the element speaks of the note it is evaluated for.
    if (note == nullptr || Arguments().empty()) return note;
    return GetNodeNamed(note, Argument(0), exportTemplate, strict);
}

bool MarkupNodeRelative::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    // The lookup must be strict, because a lenient one falls back to the note and would make the
    // answer true for missing notes.
    return GetNode(note, exportTemplate, true) != nullptr;
}

}  // namespace weft
