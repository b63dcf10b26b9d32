/*
 * Keeps a progress bar's label, value and height and passes changes to its surface, which is held
 * weakly; the fields change even when the surface is gone.
 */
#include "controllers/KlxProgressBarView.h"

#include "views/framework/AnimationContext.h"

namespace weft {

void KlxProgressBarView::update(std::string const& label, double value) {
    label_ = label;
    value_ = value;
    if (auto surface = surface_.lock()) surface->displayNow();
}

void KlxProgressBarView::animateHeightTo(double height) {
    double const from = height_;
    // A step that outlives the bar does nothing.
    AnimationContext::Animate([weakSelf = weak_from_this(), from, height](double fraction) {
        auto self = weakSelf.lock();
        if (self == nullptr) return;
        // Each step counts from the starting height: from 20 to 60, a fraction of 0.25 gives 30.
        self->height_ = from + (height - from) * fraction;
        if (auto surface = self->surface_.lock()) surface->setHeight(self->height_);
    });
}

}  // namespace weft
