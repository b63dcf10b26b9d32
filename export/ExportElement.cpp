/*
 * Gives a parsed template its behaviour as a tree: a plain element passes each request to its
 * children and combines their answers, while a literal answers from its own text. FromString and
 * FromStream build the tree through ExportElementParser. Parents own their children, so destroying
 * the root frees the whole template. Evaluation leaves the tree unchanged, as its methods are
 * const.
 */
#include "export/ExportElement.h"

#include <sstream>

#include "export/ExportElementParser.h"
#include "model/attributes/AttributeInfo.h"
#include "model/expressions/AAValue.h"
#include "model/expressions/Action.h"
#include "model/expressions/LogicalResult.h"
#include "model/expressions/MatchList.h"
#include "model/nodes/Node.h"
#include "model/reading/HTPath.h"

namespace weft {

std::atomic<long> ExportElement::sCount{0};
thread_local int ExportElement::EvaluationNesting = 0;

ExportElement::ExportElement() {
    ++sCount;
}

ExportElement::~ExportElement() {
    --sCount;
}

void ExportElement::Apply(std::function<void(ExportElement*)> const& block) const {
    for (auto const& child : children_) block(child.get());
}

void ExportElement::Add(ExportElement* element) {
    if (element != nullptr) children_.emplace_back(element);
}

// Looking at the last child is enough, because IfParser ends a clause right after adding the else
// element to it.
bool ExportElement::HasElse() const {
    return !children_.empty() && children_.back()->IsElse();
}

// Only the first child decides, and an element without children counts as true.
bool ExportElement::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    return children_.empty() || children_.front()->Eval(note, exportTemplate);
}

// Stops at the first child with a nonzero status and passes that on; what earlier children wrote
// stays in the stream.
int ExportElement::Export(std::ostream& stream, Node const* note, ExportTemplate* exportTemplate,
                          AbstractHTMLView* view) const {
    for (auto const& child : children_) {
        if (int status = child->Export(stream, note, exportTemplate, view); status != 0) return status;
    }
    return 0;
}

std::string ExportElement::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    std::string value;
    for (auto const& child : children_) value += child->ExportValue(note, exportTemplate);
    return value;
}

// Takes the first nonzero number, not a sum: children giving 0, 12 and 5 yield 12.
long long ExportElement::AsNumber(Node const* note, ExportTemplate* exportTemplate) const {
    for (auto const& child : children_) {
        if (long long number = child->AsNumber(note, exportTemplate); number != 0) return number;
    }
    return 0;
}

std::unique_ptr<ExportElement> ExportElement::FromString(std::string const& text) {
    std::istringstream stream(text);
    std::unique_ptr<ExportElement> root = FromStream(stream);
    // Empty text makes the parser answer null; the empty container put in its place spares callers
    // a null test.
    return root != nullptr ? std::move(root) : std::make_unique<ExportElement>();
}

std::unique_ptr<ExportElement> ExportElement::FromStream(std::istream& stream) {
    ExportElementParser parser(stream);
    return std::unique_ptr<ExportElement>(parser.Parse());
}

// The readings are tried in order: attribute name, path designator, expression, plain text. The
// attribute comes first so that a bare attribute name gives its boolean value instead of being
// parsed as an expression.
bool LiteralElement::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    if (note != nullptr && AttributeInfo(note).HasAttribute(text_)) return note->GetBoolean(text_);
    if (text_.empty()) return false;
    if (HTPath::IsDesignator(text_)) return HTPath::Get(note, text_) != nullptr;
    if (note != nullptr) {
        // A failure in parsing or in evaluating ends here, and so does a null parse; the text is
        // then true unless it is blank.
        try {
            if (std::unique_ptr<AAValue> expression = Action::Parse(text_, true)) {
                MatchList matches;
                return LogicalResult(expression->Value(note, matches)).IsTrue();
            }
        } catch (std::exception const&) {
            // Not an expression: judged as text below.
        }
    }
    return text_.find_first_not_of(" \t\r\n\f\v") != std::string::npos;
}

int LiteralElement::Export(std::ostream& stream, Node const* note, ExportTemplate* exportTemplate,
                           AbstractHTMLView* view) const {
    std::string value = ExportValue(note, exportTemplate);
    if (view != nullptr) view->Add(this, value);
    stream << value;
    return 0;
}

}  // namespace weft
