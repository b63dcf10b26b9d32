/*
 * Turns a node's heading and expression texts into a table and turns edits to its columns back
 * into those texts. The expression is cut at its joints into one piece per column, and the rows
 * are evaluated child by child and kept as plain lines with "|" between cells, which are split
 * again whenever a cell is asked for or measured. Column widths come last, since they depend on
 * the rows, the font size and the frame. Column edits work on copies of the heading and expression
 * lists and put them back through one method; the node changes only when updateNode runs.
 */
#include "views/map/drawing/SummaryTableModel.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "foundation/graphics/SFont.h"
#include "foundation/text/Parser.h"
#include "model/expressions/ArgList.h"
#include "model/expressions/StNoSideEffects.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeLook.h"

namespace weft {

namespace {

constexpr char kEllipsis[] = "\xe2\x80\xa6";

std::vector<std::string> Split(std::string const& text) {
    // Empty text gives no items at all, so an empty heading adds nothing to the column count.
    if (text.empty()) return {};
    return ArgList(text, '|', true).GetList();
}

std::string Join(std::vector<std::string> const& items, std::string const& separator) {
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i) joined += (i == 0 ? "" : separator) + items[i];
    return joined;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Where a joint (+ '|' +, blanks allowed between its parts) that starts at the position ends;
// 0 when none starts there.
std::size_t JointEnd(std::string const& text, std::size_t at) {
    // In "a+'|'+b" the joint starts at 1 and the answer is 6, the index of b. A joint takes at
    // least five characters, so 0 can't be mistaken for an end.
    auto skip = [&text](std::size_t i) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        return i;
    };
    auto is = [&text](std::size_t i, char const* any) {
        // The range test comes first, so a text that stops in the middle of a joint answers false.
        return i < text.size() && std::string_view(any).find(text[i]) != std::string_view::npos;
    };
    if (!is(at, "+")) return 0;
    std::size_t i = skip(at + 1);
    if (!is(i, "\"'")) return 0;
    i = skip(i + 1);
    if (!is(i, "|")) return 0;
    i = skip(i + 1);
    if (!is(i, "\"'")) return 0;
    i = skip(i + 1);
    if (!is(i, "+")) return 0;
    return i + 1;
}

// A number cell: an optional minus and digits with at most one point, not worth 0. One with a
// point shows two decimals.
std::string AsNumber(std::string const& cell) {
    std::size_t const digits = !cell.empty() && cell[0] == '-' ? 1 : 0;
    // An empty cell and a lone minus have no digits and go back as they are.
    if (digits == cell.size()) return cell;
    int points = 0;
    for (std::size_t i = digits; i < cell.size(); ++i) {
        if (cell[i] == '.')
            ++points;
        else if (cell[i] < '0' || cell[i] > '9')
            return cell;
    }
    // Also turns away a cell that is a point alone, with or without a minus.
    if (points > 1 || (points == 1 && cell.size() - digits == 1)) return cell;
    double value = 0;
    std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // Whole numbers and zeros keep their own writing: "12" and "0.0" stay, "-2.5" becomes "-2.50"
    // and "3.14159" becomes "3.14". A value from_chars can't represent leaves the 0 in place and
    // so keeps its writing too.
    if (value == 0 || points == 0) return cell;
    char buffer[64];
    auto const end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2).ptr;
    return std::string(buffer, end);
}

// The cell cut to fit the threshold in bytes with "…", never inside a character; below a
// threshold of 1 a cell shows "…" alone.
std::string Cut(std::string const& cell, int threshold) {
    // An empty cell stays empty even below a threshold of 1.
    if (cell.empty() || (threshold >= 1 && cell.size() <= static_cast<std::size_t>(threshold))) return cell;
    if (threshold < 1) return kEllipsis;
    // The ellipsis counts as one here: with a threshold of 5, "abcdefg" keeps four bytes and
    // becomes "abcd…". The byte at keep is the first one dropped; while it is a UTF-8 continuation
    // byte the cut moves back to the start of that character.
    std::size_t keep = static_cast<std::size_t>(threshold - 1);
    while (keep > 0 && (static_cast<unsigned char>(cell[keep]) & 0xC0) == 0x80) --keep;
    return cell.substr(0, keep) + kEllipsis;
}

}  // namespace

void SummaryTableModel::updateModel() {
    if (node_ == nullptr) return;
    NodeFacade const facade(node_);
    heading_ = facade.GetString("TableHeading");
    // Drops one pair of matching quotes around the whole heading. The size test stops a single
    // quote character from matching itself.
    if (heading_.size() >= 2 && (heading_.front() == '"' || heading_.front() == '\'') &&
        heading_.back() == heading_.front())
        heading_ = heading_.substr(1, heading_.size() - 2);
    // Must come before buildTable, because the cell threshold divides the width by the number of
    // parsed columns.
    setExpression(facade.GetString("TableExpression"));
    buildTable();
    // Without a style widths_ keeps what it held before. The expansion shares out what the
    // measured widths leave, so it has to follow the measuring.
    if (style_ != nullptr) {
        measureColumns();
        expandTableToFillFrame();
    }
}

// The longer list decides: two expressions under three headings make three columns.
int SummaryTableModel::columns() const {
    return static_cast<int>(std::max(parsed_.size(), Split(heading_).size()));
}

int SummaryTableModel::visibleRows() const {
    if (tsize_ == 0) return 0;
    // A frame 100 high at size 10 has rows of 12, so 8 fit, or 7 below a heading.
    int const fit = static_cast<int>(frame_.Height() / rowHeight()) - (heading_.empty() ? 0 : 1);
    return std::min(fit, rows());
}

int SummaryTableModel::cellTruncationThreshold() const {
    double const width = node_ != nullptr ? node_->GetDouble("Width") : 0;
    // A width of 10 shared by two columns allows 40 bytes a cell. The lower bound of 1 avoids a
    // division by zero when there are no columns yet.
    return static_cast<int>(width * 8 / std::max(columns(), 1));
}

std::string SummaryTableModel::textForRow(int row) const {
    if (row < 0) return heading_;
    return row < rows() ? table_[static_cast<std::size_t>(row)] : std::string();
}

std::string SummaryTableModel::textForColumn(int column, int row) const {
    std::vector<std::string> const cells = Split(textForRow(row));
    return column >= 0 && static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)]
                                                                         : std::string();
}

int SummaryTableModel::widthOfColumn(int column) const {
    if (column < 0 || static_cast<std::size_t>(column) >= widths_.size()) return 0;
    return static_cast<int>(widths_[static_cast<std::size_t>(column)]);
}

std::string SummaryTableModel::expressionForColumn(int column) const {
    if (column < 0) return {};
    if (static_cast<std::size_t>(column) < parsed_.size() && !parsed_[static_cast<std::size_t>(column)].empty())
        return parsed_[static_cast<std::size_t>(column)];
    return kEmptyExpression;
}

std::vector<std::string> SummaryTableModel::headingItems() const {
    return Split(heading_);
}

// parsed_ is derived from expression_, so the expression is changed only here to keep the two in
// step.
void SummaryTableModel::setExpression(std::string expression) {
    expression_ = std::move(expression);
    parseExpression();
}

// Two joints in a row leave an empty piece between them, which still counts as a column:
// "a+'|'++'|'+b" gives a, the empty literal and b.
std::vector<std::string> SummaryTableModel::ParseExpression(std::string const& expression) {
    std::vector<std::string> columns;
    auto column = [&columns](std::string const& text) {
        std::string const trimmed = Parser::Trim(text);
        columns.push_back(trimmed.empty() ? kEmptyExpression : trimmed);
    };
    std::size_t from = 0;
    for (std::size_t at = 0; at < expression.size(); ++at) {
        if (std::size_t const end = JointEnd(expression, at)) {
            column(expression.substr(from, at - from));
            from = end;
            // The loop's own step then lands on the first character after the joint.
            at = end - 1;
        }
    }
    // Blank text after the last joint adds no column, and a blank expression has none.
    if (!Parser::Trim(expression.substr(from)).empty()) column(expression.substr(from));
    return columns;
}

std::string SummaryTableModel::TruncateCells(std::string const& row, int threshold) {
    std::string cells;
    // Rounding goes before cutting, so with a threshold of 4 "3.14159" becomes "3.14" and fits
    // whole. An empty row yields empty text, which add() leaves out.
    for (std::string const& item : Split(row)) cells += Cut(AsNumber(item), threshold) + "|";
    return cells;
}

void SummaryTableModel::buildTable() {
    table_.clear();
    if (node_ == nullptr) return;
    int const threshold = cellTruncationThreshold();
    std::vector<Node*> children;
    {
        // The hold covers only the gathering of the children; their expressions are evaluated
        // after it has ended.
        auto const hold = node_->ReadStructure();
        for (Node* child = node_->Son(); child != nullptr; child = child->Brother())
            if (!child->IsAdornment() && !child->IsHidden()) children.push_back(child);
    }
    // Has to live until the loop is done, so that it covers each evaluation.
    StNoSideEffects const quiet;
    for (Node* child : children) {
        // Separators, like children with an empty result, get no row, so a row number is not a
        // child's position.
        if (child->IsSeparator()) continue;
        add(TruncateCells(node_->EvaluateActionFor("TableExpression", child), threshold));
    }
}

void SummaryTableModel::add(std::string row) {
    if (row.empty()) return;
    if (row.find('\r') != std::string::npos) std::replace_if(row.begin(), row.end(), [](char c) {
        return c == '\r' || c == '\n';
    }, ' ');
    table_.push_back(std::move(row));
}

void SummaryTableModel::measureColumns() {
    // Sets the number of columns, which measure() relies on, and clears older widths, which could
    // otherwise only grow.
    widths_.assign(static_cast<std::size_t>(columns()), 0.0);
    measure(heading_);
    // Rows that don't fit the frame have no say in the widths. A negative count simply runs no
    // turns.
    for (int row = 0; row < visibleRows(); ++row) measure(table_[static_cast<std::size_t>(row)]);
}

void SummaryTableModel::measure(std::string const& text) {
    std::vector<std::string> cells = Split(text);
    // Only grows the list: a short row is padded with empty cells, and items past the last column
    // are never read below.
    cells.resize(std::max(cells.size(), widths_.size()));
    SFont const font = NodeLook(node_).GetNameFont(tsize_);
    double const half = std::floor(tsize_ / 2);
    for (std::size_t c = 0; c < widths_.size(); ++c) {
        double width = font.Width(cells[c], frame_) + half;
        // With several columns none may be wider than the frame less the padding; a single column
        // has no such limit.
        if (widths_.size() > 1) width = std::min(width, std::floor(frame_.Width() - half));
        widths_[c] = std::max(widths_[c], width);
    }
}

void SummaryTableModel::expandTableToFillFrame() {
    if (widths_.size() < 2) return;
    double used = 0;
    for (double const width : widths_) used += width;
    // Three columns using 200 of a 300 frame at size 12 leave 50 for each column but the first; at
    // size 8 the limit of 40 applies. Columns that already overflow get nothing. The inner max
    // keeps the upper bound from falling below the lower one, which clamp requires.
    double const extra = std::clamp((frame_.Width() - used) / static_cast<double>(widths_.size() - 1), 0.0,
                                    std::max(0.0, 5 * tsize_));
    for (std::size_t c = 1; c < widths_.size(); ++c) widths_[c] += extra;
}

void SummaryTableModel::insertColumn(int index) {
    if (index < 0) return;
    std::size_t const at = static_cast<std::size_t>(std::min(index, columns()));
    std::vector<std::string> headings = headingItems();
    std::vector<std::string> expressions = parsed_;
    // Headings and expressions can differ in length, so each list takes the new item only if it
    // reaches that position.
    if (headings.size() >= at) headings.insert(headings.begin() + static_cast<std::ptrdiff_t>(at), "new column");
    if (expressions.size() >= at) expressions.insert(expressions.begin() + static_cast<std::ptrdiff_t>(at), "");
    updateModelWithHeadings(headings, expressions);
}

void SummaryTableModel::deleteColumn(int index) {
    if (index < 0 || index >= columns()) return;
    std::size_t const at = static_cast<std::size_t>(index);
    std::vector<std::string> headings = headingItems();
    std::vector<std::string> expressions = parsed_;
    if (at < headings.size()) headings.erase(headings.begin() + static_cast<std::ptrdiff_t>(at));
    if (at < expressions.size()) expressions.erase(expressions.begin() + static_cast<std::ptrdiff_t>(at));
    updateModelWithHeadings(headings, expressions);
}

void SummaryTableModel::insert(int source, int target) {
    if (source < 0 || source == target || target < 0) return;
    auto move = [source, target](std::vector<std::string>& items) {
        std::size_t const from = static_cast<std::size_t>(source);
        if (from >= items.size()) return;
        std::string item = std::move(items[from]);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(from));
        // The target counts positions after the removal: moving 0 to 2 in a, b, c, d gives b, c,
        // a, d.
        std::size_t const to = std::min(static_cast<std::size_t>(target), items.size());
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(to), std::move(item));
    };
    std::vector<std::string> headings = headingItems();
    std::vector<std::string> expressions = parsed_;
    move(headings);
    move(expressions);
    updateModelWithHeadings(headings, expressions);
}

void SummaryTableModel::updateModelWithHeadings(std::vector<std::string> const& headings,
                                                std::vector<std::string> const& expressions) {
    heading_ = Join(headings, "|");
    std::vector<std::string> written;
    // An empty column is written as the literal, since ParseExpression would drop a blank last
    // piece.
    for (std::string const& item : expressions) written.push_back(item.empty() ? kEmptyExpression : item);
    setExpression(Join(written, kJoint));
    buildTable();
}

// Unlike updateModelWithHeadings, this writes to the node and leaves the rows as they are.
void SummaryTableModel::updateWithHeading(std::string const& heading, std::string const& expression) {
    heading_ = heading;
    setExpression(expression);
    updateNode();
}

void SummaryTableModel::setShowHeadings(bool flag) {
    // heading_ itself is kept while hidden, so showing the headings again can write it back.
    showHeadings_ = flag;
    updateNode();
}

void SummaryTableModel::updateNode() const {
    if (node_ == nullptr) return;
    NodeFacade const facade(node_);
    facade.Set("TableHeading", showHeadings_ ? heading_ : std::string());
    facade.Set("TableExpression", expression_);
}

}  // namespace weft
