/*
 * Moves a number to its target in timed steps along a cubic curve. Each move holds a fresh token
 * in move_ and its callbacks keep only a weak pointer to it, so replacing the token, or destroying
 * the value, silences the older move.
 */
#include "textpane/AnimatedValue.h"

#include "views/framework/AnimationContext.h"

namespace weft {

double TimingCurve::operator()(double time) const {
    if (time <= 0) return 0;
    if (time >= 1) return 1;
    auto along = [](double p1, double p2, double s) {
        double const r = 1 - s;
        // The start point is 0 and adds no term; the end point is 1 and adds s cubed. With p1 = 0,
        // p2 = 1 and s = 0.5 this gives 0.375 + 0.125 = 0.5.
        return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
    };
    // x rises with s for control points inside the unit square: halve towards the time.
    double low = 0, high = 1;
    // Sixty halvings narrow the interval to 2 to the power of -60, so no tolerance test is needed.
    for (int i = 0; i < 60; ++i) {
        double const middle = (low + high) / 2;
        (along(x1, x2, middle) < time ? low : high) = middle;
    }
    return along(y1, y2, (low + high) / 2);
}

void AnimatedValue::set(double value) {
    move_ = std::make_shared<int>(0);
    value_ = value;
    if (show_) show_(value_);
}

void AnimatedValue::animateTo(double target, double seconds, TimingCurve curve, std::function<void()> done) {
    move_ = std::make_shared<int>(0);
    // Nothing moves here: done runs before this call returns and show_ is not called.
    if (target == value_) {
        if (done) done();
        return;
    }
    std::weak_ptr<int> const move = move_;
    double const from = value_;
    StAnimationDuration const duration(seconds);
    AnimationContext::RunGroup(
        AnimationContext::Timing::kDefault,
        [&] {
            AnimationContext::Animate([this, move, from, target, curve](double fraction) {
                // The token dies with the object, so this test must come before any use of this.
                if (move.expired()) return;
                // The last step lands on the target exactly.
                value_ = fraction >= 1 ? target : from + (target - from) * curve(fraction);
                if (show_) show_(value_);
            });
        },
        [move, done = std::move(done)] {
            if (!move.expired() && done) done();
        });
}

}  // namespace weft
