/*
 * Fills table cells, new or recycled, through a policy chosen for each request. The maker carries
 * the row, column and model; For turns these into a policy, which the cell then holds. A policy's
 * setup first stamps the cell with its row and attribute, then uses layout to clear what an
 * earlier use left, and last turns on its own controls. Policies point back at both the cell and
 * the maker without owning either, so the maker is forgotten before the cell is handed out.
 */
#include "browsers/KlxCellViewMaker.h"

#include "browsers/KlxAttributeBrowserCellView.h"
#include "browsers/KlxAttributeBrowserModel.h"
#include "model/expressions/ArgList.h"

namespace weft {

namespace {

PColor const kGrey8 = PColor::Gray(8);
PColor const kLinkColor(0, 0x3333, 0x7777);

// Takes the default font's name and changes just the size.
SFont SystemFont(double size) {
    return SFont(SFont().Name(), static_cast<float>(size));
}

}  // namespace

KlxCellViewMaker::KlxCellViewMaker(long row, std::string identifier, KlxAttributeBrowserModel const* model,
                                   bool rowSelected)
    : row_(row), identifier_(std::move(identifier)), model_(model), rowSelected_(rowSelected) {}

std::shared_ptr<KlxAttributeBrowserCellView> KlxCellViewMaker::recycleOrMakeView(
    std::shared_ptr<KlxAttributeBrowserCellView> recycled) {
    std::shared_ptr<KlxAttributeBrowserCellView> cell =
        recycled ? std::move(recycled) : std::make_shared<KlxAttributeBrowserCellView>();
    // A recycled cell gets a new policy each time, because its old one has forgotten its maker and
    // was picked for another row or column.
    cell->policy = KlxAttributeBrowserCellViewPolicy::For(cell.get(), this);
    cell->linkSource = NoteHandle(model_ != nullptr ? model_->selectedNode() : nullptr);
    // The button is hidden here because layout doesn't touch this flag and only the URL policy
    // sets it. Without this line a cell that once showed a URL would keep its button in another
    // column.
    cell->urlButtonHidden = true;
    cell->setup();
    // The maker may be gone once this returns. From here on the policy's model() answers null and
    // reset() leaves the row and attribute as they are.
    cell->policy->forget();
    return cell;
}

std::shared_ptr<KlxAttributeBrowserCellViewPolicy> KlxAttributeBrowserCellViewPolicy::For(
    KlxAttributeBrowserCellView* result, KlxCellViewMaker const* maker) {
    KlxAttributeBrowserModel const* model = maker->model();
    std::string const& column = maker->identifier();
    // The order of these tests decides which policy wins. A group row is a header in every column,
    // even the first, and the name column comes before any test of the attribute's type. With no
    // model, the name column still gets its own policy and every other column falls through to
    // plain text.
    if (model != nullptr && model->isGroupRow(maker->row()))
        return std::make_shared<GroupHeaderCellViewPolicy>(result, maker);
    if (maker->isFirstColumn()) return std::make_shared<FirstColumnCellViewPolicy>(result, maker);
    if (model != nullptr && model->isBooleanAttribute(column))
        return std::make_shared<BooleanCellViewPolicy>(result, maker);
    if (model != nullptr && model->isColorAttribute(column)) return std::make_shared<ColorCellViewPolicy>(result, maker);
    if (model != nullptr && model->isListAttribute(column)) return std::make_shared<ListCellViewPolicy>(result, maker);
    if (model != nullptr && model->isURLAttribute(column)) return std::make_shared<URLCellViewPolicy>(result, maker);
    return std::make_shared<KlxAttributeBrowserCellViewPolicy>(result, maker);
}

// Null both when the maker was forgotten and when it was made without a model, so each setup needs
// just one check.
KlxAttributeBrowserModel const* KlxAttributeBrowserCellViewPolicy::model() const {
    return maker_ != nullptr ? maker_->model() : nullptr;
}

void KlxAttributeBrowserCellViewPolicy::reset() {
    if (maker_ == nullptr) return;
    result_->row = maker_->row();
    result_->attribute = maker_->identifier();
}

// Assigning fresh fields drops the text, font, colour, link flag and strikethrough of the cell's
// last use. Each setup has to call this before it shows anything, or its own settings would be
// wiped.
void KlxAttributeBrowserCellViewPolicy::layout(double iconWidth, double urlButtonWidth, double groupInfoWidth) {
    KlxAttributeBrowserCellView& cell = *result_;
    cell.textField = {};
    cell.groupInfoField = {};
    cell.checkboxHidden = true;
    cell.colorWellHidden = true;
    cell.tokenFieldHidden = true;
    cell.tokenFieldEditable = false;
    cell.linkWidgetHidden = true;
    cell.wantsFocus = false;
    cell.icon = NoteHandle();
    cell.iconWidth = iconWidth;
    cell.urlButtonWidth = urlButtonWidth;
    cell.groupInfoWidth = groupInfoWidth;
}

void KlxAttributeBrowserCellViewPolicy::setup() {
    reset();
    layout(0, 0, 0);
    KlxAttributeBrowserCellView& cell = *result_;
    cell.textField.hidden = false;
    cell.textField.color = kGrey8;
    cell.textField.font = SystemFont(13);
    if (model() != nullptr) cell.textField.text = model()->textForRow(cell.row, cell.attribute);
}

void GroupHeaderCellViewPolicy::setup() {
    reset();
    layout(0, 0, 128);
    KlxAttributeBrowserCellView& cell = *result_;
    // The title and the group info share one look, so both are styled in one pass.
    for (auto* field : {&cell.textField, &cell.groupInfoField}) {
        field->hidden = false;
        field->color = kGrey8;
        field->font = SystemFont(24);
    }
    if (model() == nullptr) return;
    cell.textField.text = model()->textForRow(cell.row, cell.attribute);
    cell.groupInfoField.text = model()->groupInfoForRow(cell.row);
}

void FirstColumnCellViewPolicy::setup() {
    reset();
    layout(16, 0, 0);
    KlxAttributeBrowserCellView& cell = *result_;
    cell.textField.hidden = false;
    // Without a model the cell stays a bare text field: the icon remains empty and the link widget
    // remains hidden, as layout left them.
    if (model() == nullptr) return;
    cell.icon = NoteHandle(model()->nodeForRow(cell.row));
    cell.textField.text = model()->textForRow(cell.row);
    cell.textField.font = model()->fontForRow(cell.row, 12);
    cell.textField.color = model()->colorForRow(cell.row);
    cell.textField.strikethrough = model()->strikeThroughForRow(cell.row) != 0;
    // The selected state is read from the maker, so it is the state at the time of the request; a
    // later change of selection needs the cell to be filled again.
    cell.linkWidgetHidden = !maker_->rowSelected();
}

void BooleanCellViewPolicy::setup() {
    reset();
    layout(0, 0, 0);
    KlxAttributeBrowserCellView& cell = *result_;
    cell.checkboxHidden = false;
    if (model() != nullptr) cell.checkboxState = model()->booleanForRow(cell.row, cell.attribute);
}

void ColorCellViewPolicy::setup() {
    reset();
    layout(0, 0, 0);
    KlxAttributeBrowserCellView& cell = *result_;
    cell.colorWellHidden = false;
    // Sets a colour even without a model, so a recycled well never shows the colour of its former
    // row.
    cell.colorWellColor = model() != nullptr ? model()->colorForRow(cell.row, cell.attribute) : PColor(0, 0, 0, 0);
}

void ListCellViewPolicy::setup() {
    reset();
    layout(0, 0, 0);
    KlxAttributeBrowserCellView& cell = *result_;
    cell.tokenFieldHidden = false;
    cell.tokenizingCharacters = ";";
    // The list is split at semicolons and joined again with commas for display, so "red;blue"
    // shows as "red,blue".
    if (model() != nullptr)
        cell.tokenFieldString = ArgList(model()->textForRow(cell.row, cell.attribute), ';').ToString(",");
}

void URLCellViewPolicy::setup() {
    reset();
    layout(0, 16, 0);
    KlxAttributeBrowserCellView& cell = *result_;
    cell.textField.hidden = false;
    cell.textField.font = SystemFont(13);
    cell.textField.color = kLinkColor;
    cell.textField.link = true;
    cell.textField.selectable = true;
    if (model() != nullptr) cell.textField.text = model()->textForRow(cell.row, cell.attribute);
    // Must come after the text is set, since the button appears only beside a URL that isn't
    // empty. Without a model the text is empty and the button stays hidden.
    cell.urlButtonHidden = cell.textField.text.empty();
}

}  // namespace weft
