/*
 * Evaluates the conditions of an export template and exports the branch that a condition selects.
 * Eval gives the truth for a note, and ExportValue turns it into text. MarkupWithArgumentList
 * parses each argument into an element once, at construction; ArgumentValue then exports that
 * element for the note at hand whenever a test runs. MarkupIf instead exports the clauses of one
 * branch in order and joins their output.
 */
#include "export/MarkupConditions.h"

#include <boost/regex.hpp>
#include <cstdlib>

#include "foundation/time/STime.h"
#include "model/attributes/AttributeInfo.h"
#include "model/links/LinkBundle.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/Node.h"

namespace weft {

namespace {

char const* Truth(bool value) {
    return value ? " true " : " false ";
}

}  // namespace

MarkupIf::MarkupIf(std::string name, std::string arguments, std::istream&)
    : MarkupExportElement(std::move(name), std::move(arguments)) {
    ParseArgument();
}

bool MarkupIf::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    return ExportElement::Eval(note, exportTemplate);
}

std::string MarkupIf::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    std::string value;
    for (auto const& clause : Eval(note, exportTemplate) ? true_ : false_)
        value += clause->ExportValue(note, exportTemplate);
    return value;
}

void MarkupIf::AddTrueClause(ExportElement* element) {
    if (element != nullptr) true_.emplace_back(element);
}

void MarkupIf::AddFalseClause(ExportElement* element) {
    if (element != nullptr) false_.emplace_back(element);
}

MarkupPredicate::MarkupPredicate(std::string name, std::string arguments)
    : MarkupExportElement(std::move(name), std::move(arguments)) {
    ParseArgument();
}

std::string MarkupPredicate::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    return Truth(Eval(note, exportTemplate));
}

bool MarkupNot::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    return !ExportElement::Eval(note, exportTemplate);
}

MarkupWithArgumentList::MarkupWithArgumentList(std::string name, std::string arguments)
    : MarkupExportElement(std::move(name), std::move(arguments)) {
    // An empty argument keeps its place as an empty container.
    for (std::string const& argument : GetArgs()) Add(ExportElement::FromString(argument).release());
}

std::string MarkupWithArgumentList::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    return Truth(Eval(note, exportTemplate));
}

std::string MarkupWithArgumentList::ArgumentValue(std::size_t index, Node const* note,
                                                  ExportTemplate* exportTemplate) const {
    // A missing argument reads as empty text, so MarkupBeginsWith and MarkupEndsWith are true when
    // they have no second argument.
    return index < Count() ? at(index)->ExportValue(note, exportTemplate) : std::string();
}

bool MarkupEqual::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    // Without this check two missing arguments would both read as empty and compare equal.
    if (Count() < 2) return false;
    return TrimQuotes(ArgumentValue(0, note, exportTemplate)) ==
           TrimQuotes(ArgumentValue(1, note, exportTemplate));
}

bool MarkupIsInside::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    if (Count() == 0 || note == nullptr) return false;
    Node const* container = GetNodeNamed(note, ArgumentValue(0, note, exportTemplate), exportTemplate, true);
    if (container == nullptr) return false;
    // Originals are compared on both sides, so an alias of the note among the container's children
    // counts. Only direct children are looked at, not their descendants.
    Node const* original = note->GetOriginal();
    for (Node const* child = container->Son(); child != nullptr; child = child->Brother()) {
        if (child->GetOriginal() == original) return true;
    }
    return false;
}

bool MarkupIsDescendedFrom::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    if (note == nullptr) return false;
    Node const* ancestor = GetNodeNamed(note, ArgumentValue(0, note, exportTemplate), exportTemplate, true);
    if (ancestor == nullptr) return false;
    // Four pairs are tried, the note and its original against the ancestor and its original, so a
    // match through either an alias or its original is enough.
    for (Node const* a : {ancestor, ancestor->GetOriginal()}) {
        if (note->IsDescendedFrom(a) || note->GetOriginal()->IsDescendedFrom(a)) return true;
    }
    return false;
}

bool MarkupContains::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    if (Count() < 2) return false;
    // A pattern the library rejects, or a search it gives up on, is no match.
    try {
        // The second argument is the pattern and the first the text. The search is unanchored, so
        // "cat" is found in "concatenate", and case counts unless the pattern itself says
        // otherwise.
        boost::regex pattern(ArgumentValue(1, note, exportTemplate), boost::regex::perl);
        return boost::regex_search(ArgumentValue(0, note, exportTemplate), pattern);
    } catch (std::exception const&) {
        return false;
    }
}

bool MarkupBeginsWith::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    std::string text = ArgumentValue(0, note, exportTemplate);
    std::string prefix = ArgumentValue(1, note, exportTemplate);
    return text.compare(0, prefix.size(), prefix) == 0 && text.size() >= prefix.size();
}

bool MarkupEndsWith::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    std::string text = ArgumentValue(0, note, exportTemplate);
    std::string suffix = ArgumentValue(1, note, exportTemplate);
    // The size test must come first: for a shorter text the subtraction would wrap and compare
    // would throw out_of_range. For "notes.html" and ".html" the comparison starts at 10 - 5 = 5.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool MarkupDays::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    STime date = STime::For(TrimQuotes(ArgumentValue(0, note, exportTemplate)));
    long count = std::strtol(ArgumentValue(1, note, exportTemplate).c_str(), nullptr, 10);
    // With a count of 7, a distance of 6.5 days gives true and exactly 7 gives false. A count that
    // strtol cannot read becomes 0.
    return static_cast<double>(count) > STime::Now().DaysSince(date);
}

bool MarkupExists::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    if (Arguments().empty() || note == nullptr) return false;
    // The three key words, in any letter case, win over a note or attribute of the same name.
    std::string key = lowercase(Argument(0));
    if (key == "childlinks") return note->Son() != nullptr;
    if (key == "basiclinks") return !NodeLinks(note).OutboundBasicLinks().empty();
    if (key == "inboundlinks") return !NodeLinks(note).InboundBasicLinks().empty();
    if (GetNode(note, exportTemplate, true) != nullptr) return true;
    // Being present is not enough for an attribute: one whose value reads as false gives false.
    if (AttributeInfo(note).HasAttribute(Arguments())) return note->GetBoolean(Arguments());
    return false;
}

std::string MarkupExists::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    // Unlike Truth, this writes the bare word without spaces, and nothing at all for false.
    return note != nullptr && Eval(note, exportTemplate) ? "true" : "";
}

}  // namespace weft
