/*
 * Fades the veil in and out through its shell and draws its message. visible_ names the state the
 * latest fade leads to and is set before that fade starts, while animating_ lasts until the fade's
 * completion has run. A request that finds a fade running goes back on the clock and is later run
 * from its start, passing the same tests again. A fade's callbacks hold the shader weakly, the
 * clock's retries strongly.
 */
#include "textpane/TextPaneShader.h"

#include "foundation/graphics/DC.h"
#include "foundation/graphics/PColor.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/SRect.h"
#include "platform/Log.h"
#include "views/framework/AnimationContext.h"

namespace weft {

namespace {

// The veil's grey and the message's, as the colour table's stock greys give them.
PColor const kVeil(0xEEEE, 0xEEEE, 0xEEEE);
PColor const kMessage(0xBBBB, 0xBBBB, 0xBBBB);

}  // namespace

TextPaneShader::TextPaneShader(std::shared_ptr<platform::MainClock> clock) : clock_(std::move(clock)) {}

void TextPaneShader::shade(long count) {
    if (count == 0)
        message_ = "No selected note";
    else if (count == 1)
        message_ = "Note is an adornment";
    else
        message_ = std::to_string(count) + " selected notes";
    if (shell_ != nullptr) shell_->setNeedsDisplay();
    // A veil that is up or still fading in needs no second fade: the new message and the redraw
    // above are enough.
    if (visible_) return;
    if (animating_) {
        log("deferred shade because we are " + currentAnimation_);
        currentAnimation_ = "deferred shading";
        // With visible_ false, the fade still running is a hide.
        clock_->schedule(kShadeRetry, [self = shared_from_this(), count] { self->shade(count); });
        return;
    }
    visible_ = true;
    log("shading");
    if (shell_ != nullptr) {
        // Alpha drops to 0 before the veil is unhidden, so it does not flash up at an old
        // strength; coverText then gives it back the frame an earlier hide shrank.
        shell_->setAlpha(0);
        shell_->setHidden(false);
        shell_->coverText();
    }
    currentAnimation_ = "shading";
    fade(0, 1, false, [] {});
}

void TextPaneShader::hide() {
    if (!visible_) return;
    if (animating_) {
        log("deferred hide because " + currentAnimation_);
        currentAnimation_ = "deferred hiding";
        clock_->schedule(kHideRetry, [self = shared_from_this()] {
            self->hide();
            self->log("hidden");
        });
        return;
    }
    visible_ = false;
    log("hiding");
    currentAnimation_ = "hiding";
    std::weak_ptr<TextPaneShader> weak = weak_from_this();
    fade(1, 0, true, [weak] {
        auto self = weak.lock();
        if (self && self->shell_ != nullptr) self->shell_->setHidden(true);
    });
}

void TextPaneShader::fade(double from, double to, bool shrinking, std::function<void()> done) {
    animating_ = true;
    std::weak_ptr<TextPaneShader> weak = weak_from_this();
    StAnimationDuration duration(kFadeSeconds);
    AnimationContext::RunGroup(
        AnimationContext::Timing::kDefault,
        [weak, from, to, shrinking] {
            AnimationContext::Animate([weak, from, to, shrinking](double fraction) {
                auto self = weak.lock();
                if (!self || self->shell_ == nullptr) return;
                // Linear in the fraction: a hide runs from 1 to 0, so at 0.25 the alpha is 1 + (0
                // - 1) * 0.25 = 0.75.
                self->shell_->setAlpha(from + (to - from) * fraction);
                if (shrinking) self->shell_->shrink(fraction);
            });
        },
        [weak, done = std::move(done)] {
            // done comes before animating_ falls, so a finished hide has hidden the shell before
            // another fade may start.
            done();
            if (auto self = weak.lock()) {
                self->animating_ = false;
                self->currentAnimation_.clear();
            }
        });
}

void TextPaneShader::draw(DC& dc, SRect const& bounds) const {
    bounds.Fill(&dc, kVeil);
    const SRect text(bounds.Left() + 10, bounds.Top() + 25, bounds.Right() - 10, bounds.Bottom() - 25);
    const auto style = PStyle::CreateStyleFor("HelveticaNeue", 18, kMessage, false, false, false, 1, 0);
    dc.Save();
    // Engraved: a white shadow below and to the right.
    dc.Shadow(2, -2, 2, PColor(0xFFFF, 0xFFFF, 0xFFFF), 1);
    text.DrawP(&dc, message_, 1, style.get());
    dc.Restore();
}

void TextPaneShader::log(std::string const& text) const {
    if (logging_) platform::Log(platform::LogLevel::Info, text);
}

}  // namespace weft
