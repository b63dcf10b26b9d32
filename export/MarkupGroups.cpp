/*
 * Answers questions about a set of notes around the current one, as a truth value or as a number.
 * The path and attribute name are kept from construction, and Choose resolves the path afresh on
 * each evaluation. The Boolean tags write the answer of Eval; the numeric ones send both Eval and
 * ExportValue through Compute, so a new aggregate supplies only that. Except in the count, an
 * empty group falls back on the current note's own attribute.
 */
#include "export/MarkupGroups.h"

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <locale>
#include <sstream>

#include "model/attributes/AttributeInfo.h"
#include "model/nodes/Node.h"
#include "model/reading/HTPath.h"

namespace weft {

namespace {

// The blanks belong to the exported text, so a comparison with the bare word does not match.
char const* Truth(bool value) {
    return value ? " true " : " false ";
}

}  // namespace

MarkupGroup::MarkupGroup(std::string name, std::string arguments)
    : MarkupExportElement(std::move(name), std::move(arguments)),
      designator_(Argument(0)),
      attribute_(Argument(1)) {}

NodeVector MarkupGroup::Choose(Node const* note) const {
    return note != nullptr ? HTExportPath(designator_).All(note) : NodeVector();
}

MarkupEvery::MarkupEvery(std::string name, std::string arguments)
    : MarkupGroup(std::move(name), std::move(arguments)),
      value_(Argument(2)),
      boolean_(GetArgs().size() <= 2) {}

bool MarkupEvery::Passes(Node const* note) const {
    return boolean_ ? note->GetBoolean(AttributeName()) : note->GetString(AttributeName()) == value_;
}

bool MarkupEvery::Eval(Node const* note, ExportTemplate*) const {
    NodeVector group = Choose(note);
    // This keeps all_of from answering true for an empty group. A null note also ends here, with
    // true; MarkupAny answers false.
    if (group.empty()) return note == nullptr || note->GetBoolean(AttributeName());
    return std::all_of(group.begin(), group.end(), [this](Node const* n) { return Passes(n); });
}

std::string MarkupEvery::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    return Truth(Eval(note, exportTemplate));
}

bool MarkupAny::Eval(Node const* note, ExportTemplate*) const {
    NodeVector group = Choose(note);
    if (group.empty()) return note != nullptr && note->GetBoolean(AttributeName());
    return std::any_of(group.begin(), group.end(), [this](Node const* n) { return Passes(n); });
}

MarkupGroupNumeric::MarkupGroupNumeric(std::string name, std::string arguments)
    : MarkupGroup(std::move(name), std::move(arguments)), precisionText_(Argument(2)) {}

bool MarkupGroupNumeric::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    // Tests the unrounded number: 0.001 is true although two decimals write it as "0.00".
    return Compute(note, exportTemplate) != 0;
}

std::string MarkupGroupNumeric::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    if (!precisionText_.empty()) {
        std::string text = EvaluateArgument(precisionText_, note, exportTemplate);
        char* end = nullptr;
        long read = std::strtol(text.c_str(), &end, 10);
        // A number of decimals from the template is capped, so that it cannot ask for a text
        // of any size.
        if (end != text.c_str()) precision_ = static_cast<int>(std::clamp(read, 0L, long{kMaxPrecision}));
    }
    std::ostringstream out;
    // The classic locale fixes the decimal point and leaves out digit grouping, whatever the
    // global locale is.
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(precision_) << Compute(note, exportTemplate);
    return out.str();
}

double MarkupCount::Compute(Node const* note, ExportTemplate*) const {
    return static_cast<double>(Choose(note).size());
}

double MarkupSum::Compute(Node const* note, ExportTemplate*) const {
    if (note == nullptr) return 0;
    NodeVector group = Choose(note);
    if (group.empty()) return note->GetDouble(AttributeName());
    double sum = 0;
    for (Node const* n : group) sum += n->GetDouble(AttributeName());
    return sum;
}

double MarkupMax::Compute(Node const* note, ExportTemplate*) const {
    if (note == nullptr) return 0;
    NodeVector group = Choose(note);
    if (group.empty()) return note->GetDouble(AttributeName());
    // Starting from a member, not from 0, keeps a group of -5 and -3 at -3.
    double max = group[0]->GetDouble(AttributeName());
    for (Node const* n : group) max = std::max(max, n->GetDouble(AttributeName()));
    return max;
}

double MarkupMin::Compute(Node const* note, ExportTemplate*) const {
    if (note == nullptr) return 0;
    NodeVector group = Choose(note);
    if (group.empty()) return note->GetDouble(AttributeName());
    bool dates = AttributeInfo(note).IsDateAttribute(AttributeName());
    bool taken = false;
    double min = 0;
    for (Node const* n : group) {
        double value = n->GetDouble(AttributeName());
        // A date of 0 is no candidate: dates 0, 500, 300 give 300, while plain numbers 0, 500, 300
        // give 0. If every date is 0, the result stays 0.
        if (dates && value == 0) continue;
        if (!taken || value < min) min = value;
        taken = true;
    }
    return min;
}

double MarkupMean::Compute(Node const* note, ExportTemplate*) const {
    if (note == nullptr) return 0;
    NodeVector group = Choose(note);
    if (group.empty()) return note->GetDouble(AttributeName());
    double sum = 0;
    for (Node const* n : group) sum += n->GetDouble(AttributeName());
    // The group has at least one note here, so the divisor is never 0.
    return sum / static_cast<double>(group.size());
}

}  // namespace weft
