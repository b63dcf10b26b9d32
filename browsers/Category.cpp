/*
 * Gathers notes into one named group and answers questions about it: position, order, sum,
 * extremes and range. Sums and extremes are read from the notes through NodeFacade at each call
 * and not kept, so they follow later changes. The low and high bounds are set from outside and
 * serve RangeString and InRange alone.
 */
#include "browsers/Category.h"

#include <algorithm>
#include <charconv>

#include "browsers/SortByValues.h"
#include "model/attributes/AttributeInfo.h"
#include "model/nodes/NodeFacade.h"
#include "platform/Log.h"

namespace weft {

namespace {

// Four significant digits, fixed or exponent form, whichever is shorter, whatever the locale.
std::string Short(double value) {
    // A value such as 12346 becomes "1.235e+04" and 0.25 stays "0.25". to_chars writes no
    // terminator, so the string is cut at the returned pointer.
    char buffer[32];
    auto const written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 4);
    return std::string(buffer, written.ptr);
}

template <typename Better>
std::pair<double, bool> Extreme(NodeVector const& nodes, std::string const& attribute, Better better) {
    if (nodes.empty()) return {0, true};
    // Starting from the first note and not from 0 keeps groups of one sign right: the maximum of
    // -5 and -3 is -3.
    double result = NodeFacade(nodes.First()).GetDouble(attribute);
    for (Node* note : nodes) {
        double const value = NodeFacade(note).GetDouble(attribute);
        if (better(value, result)) result = value;
    }
    return {result, false};
}

}  // namespace

void Category::AddNode(Node* note) {
    if (nodes.empty() || nodes.Last() != note) nodes.Add(note);
}

void Category::SetValue(std::string const& text) {
    if (name.empty()) {
        name = text;
    } else if (name != text) {
        platform::Log(platform::LogLevel::Info, "Renaming category " + name + " to " + text);
    }
}

long Category::IndexOf(Node const* note) const {
    return nodes.IndexOf(note);
}

Node* Category::GetNode(long index) const {
    return index >= 0 && index < NodeCount() ? *(nodes.begin() + index) : nullptr;
}

void Category::Sort(std::string const& attribute) {
    // The attribute is looked up through the first note, so an empty group must leave here.
    if (nodes.empty()) return;
    AttributeInfo const info(nodes.First());
    SortByValues(nodes, info.GetAttribute(attribute), nullptr, false);
}

double Category::Sum(std::string const& attribute) const {
    double sum = 0;
    for (Node* note : nodes) sum += NodeFacade(note).GetDouble(attribute);
    return sum;
}

std::pair<double, bool> Category::Minimum(std::string const& attribute) const {
    return Extreme(nodes, attribute, [](double value, double best) { return value < best; });
}

std::pair<double, bool> Category::Maximum(std::string const& attribute) const {
    return Extreme(nodes, attribute, [](double value, double best) { return value > best; });
}

std::string Category::RangeString() const {
    return Short(low) + " - " + Short(high);
}

bool Category::InRange(double value) const {
    // The bounds may come in either order. The lower one is inside and the upper one is not: for 0
    // and 10, 0 passes and 10 fails.
    return value >= std::min(low, high) && value < std::max(low, high);
}

bool CategoryNameComparator::operator()(Category const& a, Category const& b) const {
    // std::string compares its bytes as unsigned values, a prefix first.
    return reverse_ ? b.name < a.name : a.name < b.name;
}

}  // namespace weft
