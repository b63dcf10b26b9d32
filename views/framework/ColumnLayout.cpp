/*
 * Turns a column text into parallel lists of attributes, widths and formats, and back again. Slot
 * 0 belongs to the name column even when the text has no entry for it, so index k holds column k.
 * The entries are kept beside the lists, and Initialize rebuilds the lists from them. SetWidth,
 * SetAttribute and SetFormat change the lists alone, so a later SetFrame or Swap on the same
 * layout drops those edits.
 */
#include "views/framework/ColumnLayout.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "views/framework/LayoutInfo.h"

namespace weft {

namespace {

constexpr char kNameSpec[] = "_";
// Has to agree with the default width in ColumnSpec: AddColumn stores an entry without a width,
// and a rebuild takes the width from there.
constexpr int kDefaultWidth = 100;
constexpr int kLeastNameWidth = 200;
constexpr int kLeastWidth = 50;

// The leading decimal integer of the text, or `fallback` when it does not begin with one.
int LeadingInteger(std::string const& text, int fallback) {
    char const* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    long const value = std::strtol(start, &end, 10);
    // Trailing text is ignored, so "120px" gives 120, while "wide" or a number too large for an
    // int gives the fallback.
    if (end == start || errno == ERANGE || value > INT_MAX || value < INT_MIN) return fallback;
    return static_cast<int>(value);
}

}  // namespace

ColumnSpec::ColumnSpec(std::string text) : text_(std::move(text)) {
    // A virtual call in a constructor stays in this class, so an override of Parse is not reached
    // from here.
    Parse();
}

void ColumnSpec::Parse() {
    std::size_t const open = text_.find('(');
    std::size_t const close = text_.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        attribute_ = text_;
        return;
    }
    // For Price(80;2) the part between the parentheses splits into 80 and 2. With the width alone,
    // the format keeps its default.
    ArgList const items(text_.substr(open + 1, close - open - 1), ';');
    if (items.empty()) return;
    width_ = LeadingInteger(items.at(0), width_);
    attribute_ = text_.substr(0, open);
    hasWidth_ = true;
    if (items.size() >= 2) format_ = items.at(1);
}

ColumnLayout::ColumnLayout(std::string text) : text_(std::move(text)), specs_(text_, ';') {
    Initialize();
}

void ColumnLayout::Initialize() {
    attributes_.assign(1, std::string());
    // Stands until an entry for the name column replaces it, wherever in the text that entry
    // comes. Entries _(240) and Price(80;2) give the widths 240 and 80.
    widths_.assign(1, EstimatedWidthOfFirstColumn());
    formats_.assign(1, std::string());
    for (std::string const& text : specs_) {
        ColumnSpec const spec(text);
        if (spec.Attribute() == kNameSpec) {
            attributes_[0] = kNameSpec;
            widths_[0] = spec.Width();
            formats_[0] = spec.Format();
        } else {
            attributes_.push_back(spec.Attribute());
            widths_.push_back(spec.Width());
            formats_.push_back(spec.Format());
        }
    }
}

int ColumnLayout::Columns() const {
    if (specs_.empty()) return 0;
    int const count = static_cast<int>(specs_.size());
    // The name column's entry is not counted: three entries make 2 columns with it and 3 without
    // it.
    return attributes_[0] == kNameSpec ? count - 1 : count;
}

void ColumnLayout::SetFrame(SRect const& frame) {
    frame_ = frame;
    Initialize();
}

// With the entries A, _, B, column 2 is found at index 2, and column 3 gives 3, the list's length.
// Column 0 also gives the length, as the name column is not looked up here.
std::size_t ColumnLayout::SpecIndexOf(int column) const {
    int seen = 0;
    for (std::size_t i = 0; i < specs_.size(); ++i) {
        if (ColumnSpec(specs_.at(static_cast<long>(i))).Attribute() == kNameSpec) continue;
        if (++seen == column) return i;
    }
    return specs_.size();
}

void ColumnLayout::AddColumn(std::string const& attribute, int position) {
    position = std::clamp(position, 0, Columns());
    std::size_t const at = static_cast<std::size_t>(position) + 1;
    attributes_.insert(attributes_.begin() + static_cast<long>(at), attribute);
    widths_.insert(widths_.begin() + static_cast<long>(at), kDefaultWidth);
    formats_.insert(formats_.begin() + static_cast<long>(at), std::string());
    // The new entry takes the place of the column it pushes right, or goes to the end when there
    // is none. Columns() counts entries, so from here on it includes the new column.
    specs_.Insert(SpecIndexOf(position + 1), attribute);
    // GetLeft gives the left edge of the last column. In a frame 600 wide with a name column of
    // 450 and one of 150, a column added at the end starts at 600, past 580, so the name column
    // becomes 600 - 250 = 350.
    if (GetLeft(Columns()) < frame_.Width() - 20) return;
    long others = 0;
    for (int k = 1; k <= Columns(); ++k) others += GetWidth(k);
    widths_[0] = std::max(kLeastNameWidth, static_cast<int>(frame_.Width() - static_cast<double>(others)));
}

// The name column cannot be deleted. Lists and entries must shrink together, because Columns()
// counts the entries while the widths come from the lists.
void ColumnLayout::DeleteColumn(int column) {
    if (column <= 0 || column > Columns() || !InList(column)) return;
    std::size_t const spec = SpecIndexOf(column);
    attributes_.erase(attributes_.begin() + column);
    widths_.erase(widths_.begin() + column);
    formats_.erase(formats_.begin() + column);
    if (spec < specs_.size()) specs_.Remove(spec);
}

int ColumnLayout::LeftEdge(LayoutInfo const* record) const {
    if (Columns() == 0 || record == nullptr) return 0;
    return static_cast<int>(record->Frame().Left() - 10);
}

int ColumnLayout::GetWidth(int column) const {
    // A lone name column fills the frame, whatever width is stored for it.
    if (SingleColumn()) return static_cast<int>(frame_.Width());
    return InList(column) ? widths_[static_cast<std::size_t>(column)] : kDefaultWidth;
}

int ColumnLayout::GetLeft(int column) const {
    int left = 0;
    // Stops at the last column, so a number past the end gives that column's left edge: for widths
    // 240, 80 and 60, both 2 and 9 give 320.
    for (int i = 0; i < column && i < Columns(); ++i) left += GetWidth(i);
    return left;
}

void ColumnLayout::SetWidth(int column, int width) {
    if (column < 0) return;
    // Too small a width is raised, not refused: 30 becomes 200 for the name column and 50 for the
    // others.
    width = std::max(width, column == 0 ? kLeastNameWidth : kLeastWidth);
    if (column > Columns() || !InList(column)) return;
    widths_[static_cast<std::size_t>(column)] = width;
}

int ColumnLayout::TotalWidth() const {
    if (SingleColumn()) return static_cast<int>(frame_.Width());
    return GetLeft(Columns()) + GetWidth(Columns());
}

void ColumnLayout::Swap(int a, int b) {
    // Columns, not entry positions: a text need not begin with the name column's entry.
    if (a == b || a < 1 || b < 1 || a > Columns() || b > Columns()) return;
    std::size_t const first = SpecIndexOf(a);
    std::size_t const second = SpecIndexOf(b);
    if (first >= specs_.size() || second >= specs_.size()) return;
    // A copy, because the next line overwrites this entry.
    std::string const held = specs_.at(static_cast<long>(first));
    specs_.Set(first, specs_.at(static_cast<long>(second)));
    specs_.Set(second, held);
    // The entries carry width and format with the attribute, so rebuilding moves all three
    // together.
    Initialize();
}

std::string ColumnLayout::GetAttribute(int column) const {
    if (column == 0 || !InList(column)) return {};
    return attributes_[static_cast<std::size_t>(column)];
}

void ColumnLayout::SetAttribute(int column, std::string const& name) {
    if (column == 0 || !InList(column)) return;
    attributes_[static_cast<std::size_t>(column)] = name;
}

std::string ColumnLayout::GetFormat(int column) const {
    if (SingleColumn() || !InList(column)) return {};
    return formats_[static_cast<std::size_t>(column)];
}

void ColumnLayout::SetFormat(int column, std::string const& format) {
    if (column == 0 || !InList(column)) return;
    formats_[static_cast<std::size_t>(column)] = format;
}

std::string ColumnLayout::ColumnString() const {
    std::string text = "_(" + std::to_string(GetWidth(0)) + ");";
    for (int k = 1; k <= Columns() && InList(k); ++k) {
        std::string const& attribute = attributes_[static_cast<std::size_t>(k)];
        // A column without an attribute is left out, so later columns move down by one when the
        // text is read back. A name column of 240 and Price at 80 with format 2 give
        // _(240);Price(80;2); in all.
        if (attribute.empty()) continue;
        text += attribute + "(" + std::to_string(GetWidth(k)) + ";" + formats_[static_cast<std::size_t>(k)] +
                ");";
    }
    return text;
}

std::string ColumnLayout::PickerString() const {
    std::string text;
    for (int k = 1; k <= Columns() && InList(k); ++k) {
        std::string const& attribute = attributes_[static_cast<std::size_t>(k)];
        // Unlike ColumnString, this keeps a place for a column without an attribute, so the
        // position in the text still matches the column number.
        text += (attribute.empty() ? std::string("Name") : attribute) + ";";
    }
    return text;
}

}  // namespace weft
