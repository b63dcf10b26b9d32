/*
 * Feeds the table from the controller's model and turns a drag between rows into a change of the
 * note's grouping attribute. A dragged row travels as its number in text, which
 * pasteboardWriterForRow writes and acceptDrop parses back. That number holds only while the rows
 * keep their places.
 */
#include "browsers/KlxAttributeBrowserDataSource.h"

#include <charconv>

#include "browsers/KlxAttributeBrowserController.h"
#include "browsers/KlxAttributeBrowserModel.h"
#include "platform/Log.h"

namespace weft {

long KlxAttributeBrowserDataSource::numberOfRows() const {
    KlxAttributeBrowserModel& model = controller_->model();
    model.update();
    return model.rows();
}

std::optional<std::string> KlxAttributeBrowserDataSource::pasteboardWriterForRow(long row) const {
    if (controller_->model().isGroupRow(row)) return std::nullopt;
    return std::to_string(row);
}

bool KlxAttributeBrowserDataSource::acceptDrop(std::string const& dragged, bool fromThisTable, long row,
                                               DropOperation operation) {
    KlxAttributeBrowserModel& model = controller_->model();
    long source = -1;
    auto const parsed = std::from_chars(dragged.data(), dragged.data() + dragged.size(), source);
    // The whole text must be a row number: in a table of 13 rows "12" passes, while "12x", "-1"
    // and "13" do not.
    bool const isRow = parsed.ec == std::errc() && parsed.ptr == dragged.data() + dragged.size() && source >= 0 &&
                       source < model.rows();
    if (!fromThisTable || !isRow || source == row) return false;
    Node* target = model.nodeForRow(row);
    if (model.isGroupRow(row) && operation == DropOperation::kAbove && row > 0) --row;
    // A header is no note itself, so the row below it supplies the category's value.
    if (model.isGroupRow(row) && row < model.rows() - 1) target = model.nodeForRow(row + 1);
    Node* moved = model.nodeForRow(source);
    if (moved == nullptr) {
        platform::Log(platform::LogLevel::Info, "cant drag that");
        return false;
    }
    if (target == nullptr) {
        platform::Log(platform::LogLevel::Info,
                      "can't drop there " + std::to_string(row) + " (" + model.textForRow(row) + ")");
        return false;
    }
    model.move(moved, target);
    controller_->update();
    // Selected by note, because regrouping can change its row number.
    controller_->select(NodeVector(moved));
    return true;
}

}  // namespace weft
