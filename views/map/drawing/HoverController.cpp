/*
 * Runs a hover box through wait, fade-in and fade-out. displayAt picks the place and starts the
 * wait; displaySelf then shows the box if the pointer still rests on the item, and fadeInEnded and
 * fadeOutEnded follow on the clock. A wait counts only while its token is the current timer_, and
 * cancelled_ carries a cancel that arrives during the fade-in over to its end.
 */
#include "views/map/drawing/HoverController.h"

#include <algorithm>

#include "model/nodes/NodeLook.h"
#include "model/nodes/NodeName.h"

namespace weft {

HoverController::HoverController(Box& box, MapServices services)
    : box_(box), services_(std::move(services)) {}

HoverController::~HoverController() = default;

void HoverController::displayAt(SRect const& frame, Node* note, SRect const& visible) {
    itemFrame_ = frame;
    SRect place(0, 0, kWidth, kHeight);
    std::string const text = NodeName(note).HoverTitle();
    if (text.empty()) return;
    message_ = text;
    font_ = NodeLook(note).GetNameFont(kFontSize);
    if (visible.Width() < kWidth) return;
    place.Offset(frame.Right() + kSpacing, frame.Top());
    // With the visible right edge at 800 and the note's at 700, the box would span 710 to 910 and
    // moves left to 590 to 790. If it then overlaps the first 200 units of the note's width, the
    // last check puts it below the note.
    if (place.Right() > visible.Right()) place.Offset(visible.Right() - kSpacing - place.Right(), 0);
    if (place.Bottom() > visible.Bottom()) place.Offset(0, visible.Bottom() - kSpacing - place.Bottom());
    // Checked after the bottom, so the top edge wins when the box cannot fit between both.
    if (place.Top() < visible.Top()) place.Offset(0, visible.Top() + kSpacing - place.Top());
    SRect limited = frame;
    limited.SetWidth(std::min(frame.Width(), kWidth));
    if (place.Overlaps(limited)) place.Offset(0, frame.Bottom() + kSpacing - place.Top());
    location_ = place;
    startTimerFor(note);
}

void HoverController::startTimerFor(Node* note) {
    timer_ = std::make_shared<int>(0);
    node_ = note;
    cancelled_ = false;
    if (!services_.clock) return;
    std::weak_ptr<int> token = timer_;
    services_.clock->schedule(waitingTime_, [this, token] {
        auto held = token.lock();
        // A newer wait, a cancel or the controller's end releases the token, so the null test must
        // come before timer_ is read.
        if (held == nullptr || held != timer_) return;
        timer_.reset();
        displaySelf();
    });
}

void HoverController::after(double seconds, void (HoverController::*step)()) {
    if (!services_.clock) return;
    std::weak_ptr<int> alive = alive_;
    services_.clock->schedule(seconds, [this, alive, step] {
        if (alive.lock() != nullptr) (this->*step)();
    });
}

bool HoverController::mouseHasMoved() const {
    return !itemFrame_.HitBy(box_.pointer());
}

void HoverController::displaySelf() {
    if (mouseHasMoved() || cancelled_ || box_.mouseButtonDown()) {
        node_ = nullptr;
        cancelled_ = false;
        return;
    }
    box_.show(location_, message_, font_);
    fadingIn_ = true;
    box_.fadeTo(kShownAlpha, kFade);
    after(kFade, &HoverController::fadeInEnded);
}

void HoverController::fadeInEnded() {
    fadingIn_ = false;
    revealed_ = true;
    if (!cancelled_) return;
    cancelled_ = false;
    box_.fadeTo(0, kFade);
    after(kFade, &HoverController::fadeOutEnded);
}

void HoverController::fadeOutEnded() {
    revealed_ = false;
    // A display that began meanwhile keeps its box.
    if (!fadingIn_) box_.hide();
}

void HoverController::cancel() {
    // node_ outlives the wait, so a box already shown can still be cancelled.
    if (timer_ == nullptr && node_ == nullptr) return;
    node_ = nullptr;
    cancelled_ = true;
    timer_.reset();
    revealed_ = false;
    // A fade-in under way finishes first and then fades the box out.
    if (fadingIn_ || !box_.isShowing()) return;
    box_.fadeTo(0, kFade);
    after(kFade, &HoverController::fadeOutEnded);
}

void HoverController::cancelFor(Node const* note) {
    if (note == nullptr || note == node_) cancel();
}

}  // namespace weft
