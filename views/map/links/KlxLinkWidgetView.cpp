/*
 * Draws the link widget at its surface's size, moves or fades the surface to show and hide it, and
 * passes clicks to a callback. Each animation's completion carries out the next step. The
 * animations hold a pointer to the surface alone, so the surface must outlive them, while the view
 * need not.
 */
#include "views/map/links/KlxLinkWidgetView.h"

#include "views/framework/AnimationContext.h"
#include "views/map/links/KlxLinkWidgetScribe.h"

namespace weft {

KlxLinkWidgetView::KlxLinkWidgetView(Surface& surface) : surface_(surface) {}

void KlxLinkWidgetView::drawRect(DC* dc) const {
    SRect const frame = surface_.frame();
    KlxLinkWidgetScribe().draw(dc, SRect(0, 0, frame.Width(), frame.Height()));
}

void KlxLinkWidgetView::reveal() {
    SRect const start = surface_.frame();
    SRect low = start;
    // A frame resting at y 100 starts at 116, rises to 96 and comes back to 100.
    low.Offset(0, kRise);
    surface_.setFrame(low);
    surface_.setHidden(false);
    Surface* surface = &surface_;
    AnimationContext::RunGroup(
        AnimationContext::Timing::kDefault,
        [surface, start] {
            SRect high = start;
            high.Offset(0, -kOvershoot);
            surface->setFrame(high);
        },
        [surface, start] {
            StAnimationDuration settle(kSettle);
            AnimationContext::RunGroup(
                AnimationContext::Timing::kDefault, [surface, start] { surface->setFrame(start); }, [] {});
        });
}

void KlxLinkWidgetView::conceal() {
    Surface* surface = &surface_;
    AnimationContext::RunGroup(
        AnimationContext::Timing::kDefault, [surface] { surface->setAlpha(0); },
        [surface] {
            // Hidden first: with the alpha restored before this, the widget could show again for a
            // moment.
            surface->setHidden(true);
            surface->setAlpha(1);
        });
}

void KlxLinkWidgetView::mouseDown() {
    if (target_) target_();
}

}  // namespace weft
