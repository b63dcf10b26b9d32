/*
 * Carries a cell's values to its table's controller and back into a cell, using a notification in
 * between. post sends what notice packs, and FromNotice unpacks it into a fresh cell holding just
 * what an edit reads. Filling the cell is left to its policy, and editName only raises flags for
 * the widget to act on.
 */
#include "browsers/KlxAttributeBrowserCellView.h"

#include "browsers/KlxCellViewMaker.h"
#include "model/expressions/ArgList.h"

namespace weft {

void KlxAttributeBrowserCellView::setup() {
    if (policy) policy->setup();
}

std::string KlxAttributeBrowserCellView::listValue() const {
    return ArgList(tokenFieldString, ' ').ToString(";");
}

void KlxAttributeBrowserCellView::editName() {
    if (!textField.hidden) {
        textField.editable = true;
        wantsFocus = true;
    }
    if (!tokenFieldHidden) {
        tokenFieldEditable = true;
        wantsFocus = true;
    }
}

platform::Notification KlxAttributeBrowserCellView::notice(std::string const& name) const {
    // FromNotice looks these keys up by name, so the two must change together. The list entry is
    // the token field's raw text, not the joined form of listValue.
    platform::Notification made{name, {}};
    made.info["table"] = table;
    made.info["row"] = static_cast<std::int64_t>(row);
    made.info["attribute"] = attribute;
    made.info["checkbox"] = static_cast<std::int64_t>(checkboxValue());
    made.info["color"] = colorWellValue().AsString();
    made.info["text"] = textValue();
    made.info["list"] = tokenFieldString;
    return made;
}

KlxAttributeBrowserCellView KlxAttributeBrowserCellView::FromNotice(platform::Notification const& notice) {
    // The new cell has no policy and its controls stay hidden, so only its values mean anything.
    KlxAttributeBrowserCellView cell;
    cell.table = notice.Number("table");
    cell.row = static_cast<long>(notice.Number("row"));
    cell.attribute = notice.Text("attribute");
    cell.checkboxState = notice.Number("checkbox") != 0;
    cell.colorWellColor = PColor(notice.Text("color"));
    cell.textField.text = notice.Text("text");
    cell.tokenFieldString = notice.Text("list");
    return cell;
}

void KlxAttributeBrowserCellView::post(std::string const& name) const {
    platform::NotificationCenter::Default().Post(notice(name));
}

}  // namespace weft
