#include "views/framework/AnimationContext.h"

namespace weft {

namespace {
// Main thread only, like the views that read it.
double gDuration = 0.25;
AnimationContext::Timing gTiming = AnimationContext::Timing::kDefault;
}  // namespace

double AnimationContext::Duration() {
    return gDuration;
}

AnimationContext::Timing AnimationContext::CurrentTiming() {
    return gTiming;
}

void AnimationContext::RunGroup(Timing timing, std::function<void()> const& changes,
                                std::function<void()> const& completion) {
    Timing const previous = gTiming;
    gTiming = timing;
    if (changes) changes();
    gTiming = previous;
    if (completion) completion();
}

StAnimationDuration::StAnimationDuration(double seconds) : previous_(gDuration) {
    gDuration = seconds;
}

StAnimationDuration::~StAnimationDuration() {
    gDuration = previous_;
}

}  // namespace weft
