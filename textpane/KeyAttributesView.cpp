/*
 * Shows the names held in the viewed note's KeyAttributes string as table rows, and writes the
 * list back when a row is dragged. The note comes from the holder, so without one the list is
 * empty and drops are refused. Each update works out a target height from the row count, then
 * moves the shown height and the opacity towards their targets; both reach the frame through the
 * animated values' callbacks. Deletion and pane switching are passed to the holder.
 */
#include "textpane/KeyAttributesView.h"

#include <algorithm>
#include <charconv>

#include "actions/undo/UndoableAttributeBundle.h"
#include "model/expressions/ArgList.h"
#include "model/nodes/NodeFacade.h"
#include "platform/Notifications.h"
#include "views/framework/AnimationContext.h"

namespace weft {

namespace {

std::string Joined(std::vector<std::string> const& names) {
    std::string joined;
    for (std::size_t i = 0; i < names.size(); ++i) joined += (i > 0 ? ";" : "") + names[i];
    return joined;
}

}  // namespace

KeyAttributesView::KeyAttributesView(double rowHeight) : rowHeight_(rowHeight) {
    setHolder(this);
}

KeyAttributesView::~KeyAttributesView() {
    keyAttributeHolder_ = nullptr;
    setHolder(nullptr);
}

void KeyAttributesView::setKeyAttributeHolder(KeyAttributeHolder* holder) {
    keyAttributeHolder_ = holder;
    // The undo manager is taken once, here; clearing the holder leaves the earlier one in place.
    if (holder != nullptr) setUndoManager(holder->undoManager());
}

Node* KeyAttributesView::viewing() const {
    return keyAttributeHolder_ != nullptr ? keyAttributeHolder_->viewing() : nullptr;
}

std::vector<std::string> KeyAttributesView::attributes() const {
    Node* note = viewing();
    if (note == nullptr) return {};
    return ArgList(NodeFacade(note).GetString("KeyAttributes"), ';').GetList();
}

void KeyAttributesView::update() {
    AttributeView::update();
    updateConstraints();
    animate(scrollAlpha_, numberOfRows() > 0 ? 1.0 : 0.0, AnimationContext::Duration());
}

void KeyAttributesView::animate(AnimatedValue& value, double target, double seconds, TimingCurve curve,
                                std::function<void()> done) const {
    // The context's duration only decides whether to animate; the length is the caller's seconds.
    // On the immediate path, done runs before this returns.
    if (animate_ && AnimationContext::Duration() > 0) {
        value.animateTo(target, seconds, curve, std::move(done));
        return;
    }
    value.set(target);
    if (done) done();
}

void KeyAttributesView::updateIfNeeded() {
    AttributeView::updateIfNeeded();
    updateConstraints();
}

void KeyAttributesView::updateConstraints() {
    Node* note = viewing();
    int const limit = note != nullptr && NodeFacade(note).GetBoolean("HideKeyAttributes") ? 0 : kRowLimit;
    // Each row takes two more than rowHeight_: at 18, three rows give 60 and twenty give 15 * 20 =
    // 300, while a hidden list gives 0. It is set before the frame check so that heightConstant()
    // is right without a frame.
    height_ = (rowHeight_ + 2.0) * std::min(numberOfRows(), limit);
    if (frame_ == nullptr) return;
    // A table that opens shows at once and grows; one that closes hides once it has shrunk.
    if (animate_ && height_ >= kHiddenBelow) frame_->setScrollHidden(false);
    animate(shownHeight_, height_, kHeightSeconds, kHeightCurve, [this] { hideTableIfEmpty(); });
}

void KeyAttributesView::hideTableIfEmpty() {
    // Tests the target height, not the shown one, so a callback that arrives after the table has
    // reopened leaves it visible.
    if (frame_ != nullptr) frame_->setScrollHidden(height_ < kHiddenBelow);
}

bool KeyAttributesView::keyDown(char32_t character, bool option) {
    switch (character) {
        case U'\t':
            if (!option) return false;
            if (keyAttributeHolder_ != nullptr) keyAttributeHolder_->switchToMapPane();
            return true;
        case U'\r':
            doubleClick();
            return true;
        case 127:
            if (keyAttributeHolder_ != nullptr) keyAttributeHolder_->deleteKeyAttribute(*this);
            return true;
        default:
            return false;
    }
}

std::string KeyAttributesView::keyAttributeDragFlavor() {
    return "application/x-" + std::string(platform::kIdentifierPrefix) + ".keyAttributes";
}

std::string KeyAttributesView::pasteboardWriterForRow(int row) {
    return std::to_string(row);
}

bool KeyAttributesView::acceptDrop(std::string const& payload, bool fromThisTable, int row) {
    Node* note = viewing();
    if (note == nullptr || !fromThisTable) return false;
    std::vector<std::string> names = attributes();
    int source = -1;
    auto const [end, error] = std::from_chars(payload.data(), payload.data() + payload.size(), source);
    // Only a whole number naming a row of this list moves anything.
    if (error != std::errc() || end != payload.data() + payload.size()) return false;
    if (source < 0 || source >= static_cast<int>(names.size())) return false;
    if (row < 0 || row > static_cast<int>(names.size()) || source == row) return false;
    std::string const moved = names[static_cast<std::size_t>(source)];
    names.insert(names.begin() + row, moved);
    // Inserting at or before source pushes the original one place down. With A;B;C;D, source 0 to
    // row 3 gives A;B;C;A;D and erases index 0, leaving B;C;A;D; source 3 to row 1 gives A;D;B;C;D
    // and erases index 4, leaving A;D;B;C.
    names.erase(names.begin() + (source >= row ? source + 1 : source));
    UndoableAttribute::UndoFor(NodeVector(note), undoManager(), "KeyAttributes", kChangeUndoName);
    NodeFacade(note).Set("KeyAttributes", Joined(names));
    reloadData();
    return true;
}

}  // namespace weft
