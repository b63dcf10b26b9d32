/*
 * Computes the values that templates insert from attributes, expressions, macros and note
 * properties. ExportValue resolves its note, reads or evaluates the value and, for titles and
 * attributes, passes it through EntityFilter. Eval gives the truth used by conditions, and
 * AsNumber gives dates as whole seconds. Both attribute elements share ExportString, and
 * MarkupValue also swaps the context's current export around its evaluation. Although the methods
 * are const, MarkupAction and MarkupValue cast constness away to reach notes.
 */
#include "export/MarkupValues.h"

#include <weftwander/Version.h>

#include "export/ExportTemplate.h"
#include "export/HTMLEncoder.h"
#include "export/NodeExport.h"
#include "foundation/time/STime.h"
#include "model/attributes/AttributeInfo.h"
#include "model/document/ActionContext.h"
#include "model/document/Hypertext.h"
#include "model/document/MacroList.h"
#include "model/expressions/Action.h"
#include "model/expressions/LogicalResult.h"
#include "model/expressions/Macro.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeActions.h"
#include "model/values/Value.h"

namespace weft {

namespace {

// A known attribute spares the lookup by name, which remains as the fallback when attribute is
// null. The note must not be null, since it is dereferenced at once; a missing value gives empty
// text.
std::string ExportString(Node const* note, Attribute const* attribute, std::string const& name,
                         std::string const& format) {
    ValueRef value = attribute != nullptr ? note->Get(attribute) : note->Get(name);
    return value ? value->AsExportString(format, note->GetHypertext()) : std::string();
}

}  // namespace

bool MarkupTitle::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    Node const* subject = GetNode(note, exportTemplate, false);
    return subject != nullptr && !subject->Name().empty();
}

std::string MarkupTitle::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    Node const* subject = GetNode(note, exportTemplate, false);
    if (subject == nullptr) return {};
    std::string name = subject->Name();
    // Ampersands are encoded here only when both the note's check and the template's check allow
    // entities.
    if (EncodeEntities(note) && UsingEntities(exportTemplate)) name = HTMLEncoder::EncodeAmpersands(name);
    return EntityFilter(name, note, exportTemplate);
}

MarkupGetAttribute::MarkupGetAttribute(std::string name, std::string arguments)
    : MarkupExportElement(std::move(name), std::move(arguments)) {
    // With a single argument the whole argument string is the attribute name, and the default
    // format stays.
    if (GetArgs().size() >= 2) {
        attribute_ = Argument(0);
        format_ = TrimQuotes(Argument(1));
    } else {
        attribute_ = Arguments();
    }
}

bool MarkupGetAttribute::Eval(Node const* note, ExportTemplate*) const {
    return note != nullptr && note->GetBoolean(attribute_);
}

std::string MarkupGetAttribute::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    if (note == nullptr) return {};
    // Null doubles as "not looked up yet", so a name that finds no attribute is looked up again on
    // each export. Two threads may both search and store, which costs a second lookup but needs no
    // lock. The pointer found through the first note serves later notes too, and this element does
    // not own it.
    Attribute* attribute = found_.load();
    if (attribute == nullptr) {
        attribute = AttributeInfo(note).GetAttribute(attribute_);
        found_.store(attribute);
    }
    return EntityFilter(ExportString(note, attribute, attribute_, format_), note, exportTemplate);
}

long long MarkupGetAttribute::AsNumber(Node const* note, ExportTemplate*) const {
    // The attribute is read as a date whatever its type, and the seconds are cut to a whole
    // number.
    return note != nullptr ? static_cast<long long>(note->GetDate(attribute_).SecondsSince1970()) : 0;
}

MarkupGetAttributeFrom::MarkupGetAttributeFrom(std::string name, std::string arguments)
    : MarkupNodeRelative(std::move(name), std::move(arguments)) {
    designator_ = TrimQuotes(Argument(0));
    attribute_ = Argument(1);
    if (GetArgs().size() >= 3) format_ = TrimQuotes(Argument(2));
}

bool MarkupGetAttributeFrom::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    // The three readers of this class resolve the designator in the same strict way, and a note
    // that is not found gives false, empty text or 0.
    Node const* subject = GetNodeNamed(note, designator_, exportTemplate, true);
    return subject != nullptr && subject->GetBoolean(attribute_);
}

std::string MarkupGetAttributeFrom::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    Node const* subject = GetNodeNamed(note, designator_, exportTemplate, true);
    if (subject == nullptr) return {};
    // The filter is given the designated note, not the current one, so the note that owns the
    // value also governs its encoding.
    return EntityFilter(
        ExportString(subject, AttributeInfo(subject).GetAttribute(attribute_), attribute_, format_), subject,
        exportTemplate);
}

long long MarkupGetAttributeFrom::AsNumber(Node const* note, ExportTemplate* exportTemplate) const {
    Node const* subject = GetNodeNamed(note, designator_, exportTemplate, true);
    return subject != nullptr ? static_cast<long long>(subject->GetDate(attribute_).SecondsSince1970()) : 0;
}

bool MarkupValue::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    // The truth is judged from the exported text, so testing the element evaluates its expression,
    // along with any effects that has.
    return !Arguments().empty() && LogicalResult(ExportValue(note, exportTemplate)).IsTrue();
}

std::string MarkupValue::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    if (Arguments().empty() || note == nullptr) return {};
    std::shared_ptr<ActionContext> context =
        exportTemplate != nullptr ? NodeActions(note).CurrentContext() : nullptr;
    // Without a template there is no page to announce, and without a context there is nowhere to
    // record it, so the expression runs as it is.
    if (context == nullptr) return NodeActions(note).Evaluate(Arguments(), true);
    // Expressions see the page being written as the current export, then the earlier one again.
    Node* previous = context->CurrentExport();
    // This must come before Evaluate, and the saved pointer must go back afterwards, or later
    // expressions in the same context would take this page for the current one.
    context->CurrentExport(const_cast<Node*>(exportTemplate->Exporting()));
    std::string value = NodeActions(note).Evaluate(Arguments(), true);
    context->CurrentExport(previous);
    return value;
}

std::string MarkupAction::ExportValue(Node const* note, ExportTemplate*) const {
    // The action runs for its effect alone and may change the note, hence the cast. The page
    // receives empty text in either case.
    if (!Arguments().empty() && note != nullptr) Action::Do(const_cast<Node*>(note), Arguments());
    return {};
}

std::string MarkupDo::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    if (GetArgs().empty() || Arguments().empty() || note == nullptr || note->GetHypertext() == nullptr)
        return {};
    // The first argument names the macro, and Do receives the full list with that name still in
    // front. The macro's result is evaluated again before it reaches the page.
    std::string text = note->GetHypertext()->GetMacros()->Get(Argument(0));
    return EvaluateArgument(Macro(text).Do(GetArgs()), note, exportTemplate);
}

std::string MarkupVersion::ExportValue(Node const*, ExportTemplate*) const {
    std::string version = kShortVersion;
    std::string part = lowercase(Arguments());
    std::size_t dot = version.find('.');
    // Converting to a number and back drops leading zeros and whatever follows the digits:
    // "10.05.1" would give "10" as major and "5" as minor. Without a dot, major uses the whole
    // text and minor falls through to the full version.
    if (part == "major") return std::to_string(std::stol(version.substr(0, dot)));
    if (part == "minor" && dot != std::string::npos)
        return std::to_string(std::stol(version.substr(dot + 1)));
    return version;
}

bool MarkupCreator::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    // Testing the exported text keeps this in step with ExportValue, including the case of a note
    // that is not found.
    return !ExportValue(note, exportTemplate).empty();
}

std::string MarkupCreator::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    Node const* subject = GetNode(note, exportTemplate, false);
    return subject != nullptr ? subject->GetID().GetCreator() : std::string();
}

bool MarkupSectionNumber::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    Node const* subject = GetNode(note, exportTemplate, false);
    return subject != nullptr && !subject->Name().empty();
}

std::string MarkupSectionNumber::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    Node const* subject = GetNode(note, exportTemplate, false);
    // The number is worked out from the tree on each call, so it follows any reordering of notes.
    return subject != nullptr ? NodeExport(subject).GetSectionNumber() : std::string();
}

}  // namespace weft
