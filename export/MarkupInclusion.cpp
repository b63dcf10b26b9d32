/*
 * Writes other notes into the page being exported. An include tag resolves its designators with
 * ChosenNodes and passes each note to DoExport, which loads a template and exports the note
 * through it; the random variant replaces only the choice. The descendant and child tags instead
 * walk the outline themselves and differ only in Next. Both ways share the record of included
 * notes reached through the current template: AlreadyIncluded is asked first, then Including is
 * called, and a repeat produces a message in the page.
 */
#include "export/MarkupInclusion.h"

#include <cstdlib>
#include <memory>
#include <sstream>

#include "export/ExportTemplate.h"
#include "export/NodeExport.h"
#include "export/TemplateRandom.h"
#include "foundation/text/Parser.h"
#include "model/collections/NodeFinder.h"
#include "model/nodes/Node.h"

namespace weft {

namespace {

std::string CircularInclude(std::string const& what, ExportTemplate const* exportTemplate) {
    return "<^include(" + what + "," + exportTemplate->GetName() + "):: circular include>";
}

// While a note is written by inclusion the template counts it as exported.
class Allowance {
public:
    // Registration and withdrawal are tied to scope, so the note is withdrawn on an exception too.
    // Copying is deleted because a copy would withdraw it a second time.
    Allowance(ExportTemplate* exportTemplate, Node const* note) : template_(exportTemplate), note_(note) {
        template_->Allowing(note_, true);
    }
    ~Allowance() { template_->Allowing(note_, false); }
    Allowance(Allowance const&) = delete;
    Allowance& operator=(Allowance const&) = delete;

private:
    ExportTemplate* template_;
    Node const* note_;
};

}  // namespace

MarkupInclude::MarkupInclude(std::string name, std::string arguments)
    : MarkupExportElement(std::move(name), std::move(arguments)) {
    if (GetArgs().size() >= 2) {
        designator_ = Parser::Trim(Argument(0));
        templateName_ = TrimQuotes(Argument(1));
    } else {
        // With fewer than two arguments the whole text is the designator and the template name
        // stays empty.
        designator_ = Parser::Trim(Arguments());
    }
}

std::vector<Node const*> MarkupInclude::ChosenNodes(Node const* note, ExportTemplate* exportTemplate) const {
    std::vector<Node const*> chosen;
    // Evaluation comes before the split, so one expression can yield several designators. "Intro;
    // ;Notes" gives two lookups, since the blank piece is skipped.
    std::istringstream designators(EvaluateArgument(TrimQuotes(designator_), note, exportTemplate));
    for (std::string piece; std::getline(designators, piece, ';');) {
        piece = Parser::Trim(piece);
        if (piece.empty()) continue;
        Node const* found = GetNodeNamed(note, piece, exportTemplate, true);
        if (found != nullptr && !found->IsHidden()) chosen.push_back(found);
    }
    return chosen;
}

std::string MarkupInclude::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    std::string value;
    for (Node const* included : ChosenNodes(note, exportTemplate))
        value += DoExport(included, note, exportTemplate);
    return value;
}

std::string MarkupInclude::DoExport(Node const* included, Node const* current,
                                    ExportTemplate* exportTemplate) const {
    if (included == nullptr || exportTemplate == nullptr) return {};
    // A note kept from having a page of its own may still be included: only "HTMLDontExport"
    // is passed over, and the note is never changed for it.
    NodeExport facet(included);
    // Notes passed over leave before Including, so they are not recorded as included.
    if (facet.Invalid() || facet.IsRoot() || !facet.IsExportable()) return {};
    // This test must precede the recording below, or the note would be met as its own repeat.
    if (AlreadyIncluded(included, exportTemplate)) return CircularInclude(designator_, exportTemplate);
    Including(included, exportTemplate);
    std::unique_ptr<ExportTemplate> loaded =
        LoadExportTemplate(templateName_, included, current, exportTemplate);
    if (loaded == nullptr || !loaded->IsValid()) {
        return "^include(" + designator_ + "," + templateName_ +
               ")::<template not found, or template includes itself>";
    }
    // The note is allowed on the including template, not on the loaded one, until the text has
    // been returned.
    Allowance allowance(exportTemplate, included);
    std::ostringstream out;
    loaded->Export(out, included, exportTemplate->ExportingNode(), nullptr);
    return out.str();
}

std::vector<Node const*> MarkupRandomChild::ChosenNodes(Node const* note, ExportTemplate*) const {
    if (note == nullptr) return {};
    // The designator is looked up as it stands, without the evaluation and the split at ";" of the
    // base class.
    Node const* found = NodeFinder(note).FindNodeNamed(Designator());
    if (found == nullptr) return {};
    // A childless note must leave here: the distribution below would otherwise get the range 0 to
    // -1, which is not valid.
    if (found->Son() == nullptr) return {found};
    std::uniform_int_distribution<int> pick(0, found->ChildCount() - 1);
    Node const* child = found->Son();
    // The pick is a number of steps from the first child: with four children, 2 gives the third.
    for (int steps = pick(TemplateRandom::Engine()); steps > 0 && child->Brother() != nullptr; --steps)
        child = child->Brother();
    return {child};
}

MarkupIncludeChildrenHere::MarkupIncludeChildrenHere(std::string name, std::string arguments)
    : MarkupExportElement(std::move(name), std::move(arguments)) {
    if (!Arguments().empty()) templateName_ = TrimQuotes(Argument(0));
    if (GetArgs().size() >= 2) {
        std::string text = Argument(1);
        char* end = nullptr;
        long limit = std::strtol(text.c_str(), &end, 10);
        // Text without a number, or a negative number, leaves the limit at -1, which means none.
        if (end != text.c_str() && limit >= 0) limit_ = limit;
    }
}

bool MarkupIncludeChildrenHere::Eval(Node const* note, ExportTemplate*) const {
    // Only the presence of a child is tested, so this can be true while ExportValue writes nothing
    // because no child is exportable.
    return note != nullptr && note->GetOriginal()->Son() != nullptr;
}

Node const* MarkupIncludeChildrenHere::Next(Node const* note) const {
    return note->Next();
}

Node const* MarkupIncludeJustChildrenHere::Next(Node const* note) const {
    // Staying among brothers keeps the shared loop on one level; it ends after the last child.
    return note->Brother();
}

std::string MarkupIncludeChildrenHere::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    if (note == nullptr || exportTemplate == nullptr) return {};
    Node const* walked = note->GetOriginal();
    if (walked->Son() == nullptr) return {};
    std::unique_ptr<ExportTemplate> named;
    // A named template is loaded once and serves every note of the walk; without a name, each note
    // loads its own in the loop.
    if (!templateName_.empty()) named = LoadExportTemplate(templateName_, walked, note, exportTemplate);
    std::string value;
    long written = 0;
    // Outline order runs on past the subtree, so the descent test ends the walk at the first note
    // outside it.
    for (Node const* n = walked->Son(); n != nullptr && n != walked && n->IsDescendedFrom(walked);
         n = Next(n)) {
        // The original is tested as well, so an alias of an included note counts as a repeat. The
        // message replaces all text gathered so far.
        if (AlreadyIncluded(n, exportTemplate) || AlreadyIncluded(n->GetOriginal(), exportTemplate))
            return CircularInclude(n->Name(), exportTemplate);
        // Skipping a note does not skip its descendants: the outline walk goes on to them.
        if (!NodeExport(n).IsExportable() || !CanBeExported(n)) continue;
        Including(n, exportTemplate);
        std::unique_ptr<ExportTemplate> own;
        // The pointer only borrows: the template belongs to named for the whole walk or to own for
        // this pass.
        ExportTemplate* use = named.get();
        if (use == nullptr) {
            own = LoadExportTemplate(n, exportTemplate);
            use = own.get();
        }
        if (use == nullptr || use->GetRoot() == nullptr || !use->IsValid()) continue;
        value += use->GetRoot()->ExportValue(n, use);
        // Only notes actually written count towards the limit. The test follows the writing, so a
        // limit of 0 still lets one note through, as 1 does.
        if (limit_ >= 0 && ++written >= limit_) break;
    }
    return value;
}

}  // namespace weft
