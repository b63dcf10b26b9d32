/*
 * Keeps one attribute cell of an outline row in step with its note and, when there is one, with
 * the field that shows it. ForNode picks the text by the attribute's type and hides the cell for
 * types it does not show as text. Finished text goes back through Edited to the target item, and
 * the Tab methods do that before they walk the key view loop to the next cell that is shown.
 */
#include "views/outline/ColumnView.h"

#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "foundation/time/STime.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/Props.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/items/ItemField.h"
#include "views/map/items/MapItemView.h"

namespace weft {

namespace {

std::mutex gMakerLock;
ColumnView::FieldMaker& Maker() {
    // Allocated and not deleted, so the maker stays usable while other statics are destroyed.
    // Callers hold gMakerLock while they use the reference.
    static auto* maker = new ColumnView::FieldMaker();
    return *maker;
}

weft::Attribute const* AttributeOf(Node const* note, std::string const& name) {
    Hypertext* document = note != nullptr ? note->GetHypertext() : nullptr;
    Props* props = document != nullptr ? document->AttributeStorage() : nullptr;
    return props != nullptr && props->Has(name) ? props->GetAttribute(name) : nullptr;
}

// The key view that follows in the loop, for the views that tell.
KeyView* NextOf(KeyView* view) {
    if (auto* cell = dynamic_cast<ColumnView*>(view)) return cell->NextKeyView();
    if (auto* field = dynamic_cast<ItemField*>(view)) return field->NextKeyView();
    return nullptr;
}

}  // namespace

void ColumnView::InstallFieldMaker(FieldMaker maker) {
    std::lock_guard guard(gMakerLock);
    Maker() = std::move(maker);
}

std::shared_ptr<ColumnView> ColumnView::Make(MapItemView& item, SRect const& frame) {
    FieldMaker maker;
    {
        // Copied under the lock but called after it is released, so a maker that itself calls Make
        // or InstallFieldMaker does not deadlock.
        std::lock_guard guard(gMakerLock);
        maker = Maker();
    }
    return std::make_shared<ColumnView>(frame, maker ? maker(item) : nullptr);
}

ColumnView::ColumnView(SRect const& frame, std::unique_ptr<ColumnField> field) : field_(std::move(field)) {
    if (field_) field_->SetCell(this);
    SetFrame(frame);
}

ColumnView::~ColumnView() {
    // The field holds a plain pointer to this cell, so it is cleared while the field still exists.
    if (field_) field_->SetCell(nullptr);
}

void ColumnView::RemoveFromSuperview() {
    if (field_) field_->Removed();
}

KeyView* ColumnView::PreviousKeyView() const {
    KeyView* at = next_;
    // A loop is short: the name field and a row's cells.
    for (int steps = 0; at != nullptr && steps < 1000; ++steps) {
        KeyView* following = NextOf(at);
        // In a loop A, B, C the search for A starts at B, whose next is C, and stops at C, whose
        // next is A.
        if (following == this) return at;
        at = following;
    }
    return nullptr;
}

void ColumnView::SetFrame(SRect const& frame) {
    frame_ = frame;
    if (field_) field_->SetFrame(frame);
}

void ColumnView::SetShown(bool flag) {
    shown_ = flag;
    if (field_) field_->SetShown(flag);
}

void ColumnView::SetText(std::string const& text) {
    text_ = text;
    if (field_) field_->SetText(text);
}

std::string ColumnView::Text() const {
    // The field's text wins because the user may have changed it; text_ serves a headless cell.
    return field_ ? field_->Text() : text_;
}

void ColumnView::SetTarget(MapItemView& item) {
    target_ = &item;
    // The item may go before the cell, so the raw pointer is used only while this lifeline has not
    // expired.
    targetAlive_ = item.lifeline();
}

void ColumnView::ForNode(LayoutInfo const* record, PColor const& colour, std::string const& attribute,
                         std::string const& format) {
    if (record->IsSeparator()) {
        SetShown(false);
        return;
    }
    // Stored before the type is tested: a Boolean hides its cell, yet DoClick still needs the note
    // and the attribute to flip it.
    node_ = NoteHandle(record->GetNode());
    attribute_ = attribute;
    font_ = record->OutlineFont(record->Scale() * 14 / 32);
    colour_ = colour;
    if (field_) {
        field_->SetFont(font_);
        field_->SetTextColor(colour);
    }
    weft::Attribute const* definition = AttributeOf(record->GetNode(), attribute);
    if (definition == nullptr) {
        SetShown(false);
        return;
    }
    if (definition->IsNumber())
        SetText(FormatNumeric(record->GetDouble(attribute), format));
    else if (definition->IsDate())
        SetText(FormatDate(record->GetDate(attribute), format));
    else if (definition->IsString() || definition->IsSet() || definition->IsList() ||
             definition->IsInterval())
        SetText(record->GetString(attribute));
    else {
        SetShown(false);
        return;
    }
    // Cells are reused, so one that an earlier call hid has to be shown again.
    SetShown(true);
    editable_ = definition->IsEditable();
    if (field_) field_->SetEditable(editable_);
}

std::string ColumnView::FormatNumeric(double value, std::string const& format) {
    char const* start = format.c_str();
    char* end = nullptr;
    errno = 0;
    long digits = std::strtol(start, &end, 10);
    // "2" gives 2 digits, text without a leading number gives 1, and so does one too large for a
    // long. The clamp then turns "-3" into 0 and "40" into 16.
    if (end == start || errno == ERANGE) digits = 1;
    // ICU refuses more than a few hundred fraction digits; no column needs them.
    digits = std::clamp(digits, 0L, 16L);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> formatter(
        icu::NumberFormat::createInstance(icu::Locale::getDefault(), UNUM_DECIMAL, status));
    if (U_FAILURE(status) || !formatter) return std::to_string(value);
    // Equal minimum and maximum pad as well as round: with "2", 1234.5 ends in two fraction
    // digits, the last a zero.
    formatter->setMinimumFractionDigits(static_cast<int32_t>(digits));
    formatter->setMaximumFractionDigits(static_cast<int32_t>(digits));
    icu::UnicodeString text;
    formatter->format(value, text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string ColumnView::FormatDate(STime const& date, std::string const& format) {
    return date.AsExportString(format == "2" ? "l" : format);
}

bool ColumnView::DoClick() {
    Node* note = node_.Get();
    weft::Attribute const* definition = AttributeOf(note, attribute_);
    if (definition != nullptr && definition->IsBoolean()) {
        NodeFacade const facade(note);
        facade.SetBoolean(attribute_, !facade.GetBoolean(attribute_));
        if (target_ != nullptr && !targetAlive_.expired()) target_->SetNeedsDisplay();
        return false;
    }
    if (field_) field_->Begin();
    return true;
}

void ColumnView::Edited() {
    if (target_ != nullptr && !targetAlive_.expired()) target_->editedColumn(column_, Text());
}

void ColumnView::Focus(KeyView* view) {
    if (auto* cell = dynamic_cast<ColumnView*>(view)) {
        if (cell->field_) cell->field_->Begin();
    } else if (auto* field = dynamic_cast<ItemField*>(view)) {
        field->Begin();
    }
}

void ColumnView::InsertTab() {
    Edited();
    // The walk ends at a shown cell, at a view that is no cell such as the name field, or back at
    // this cell when the others in the loop are hidden.
    KeyView* at = next_;
    // Hidden cells take no keys: the next valid key view does.
    for (auto* cell = dynamic_cast<ColumnView*>(at); cell != nullptr && cell != this && !cell->Shown();
         cell = dynamic_cast<ColumnView*>(at))
        at = cell->NextKeyView();
    Focus(at);
}

void ColumnView::InsertBacktab() {
    Edited();
    // Each step searches the loop again: with cell 2 hidden, Backtab from 3 finds 2, then asks 2
    // for its previous and lands on 1.
    KeyView* at = PreviousKeyView();
    for (auto* cell = dynamic_cast<ColumnView*>(at); cell != nullptr && cell != this && !cell->Shown();
         cell = dynamic_cast<ColumnView*>(at))
        at = cell->PreviousKeyView();
    Focus(at);
}

}  // namespace weft
