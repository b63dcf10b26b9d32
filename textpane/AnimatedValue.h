#pragma once

#include <functional>
#include <memory>

namespace weft {

// The pace of an animation: a cubic Bézier from (0, 0) to (1, 1) through two control points,
// mapping the share of time gone to the share of the way gone.
struct TimingCurve {
    double x1 = 0, y1 = 0, x2 = 1, y2 = 1;  // by default an even pace

    double operator()(double time) const;
};

// A number a widget shows, such as an alpha or a height, moved to a new value over a short
// animation on the animation context's clock, as a view's animator moves its properties. A
// newer move replaces one under way; a move outliving its value does nothing. Main thread only.
class AnimatedValue {
public:
    using Show = std::function<void(double value)>;

    explicit AnimatedValue(Show show, double value = 0) : show_(std::move(show)), value_(value) {}
    AnimatedValue(AnimatedValue const&) = delete;
    AnimatedValue& operator=(AnimatedValue const&) = delete;

    // Shows the value at once, ending a move under way.
    void set(double value);
    // Moves from the value shown to the target over the seconds, then runs done. With no
    // seconds, or no clock to move it, the target is shown at once and done runs then.
    void animateTo(double target, double seconds, TimingCurve curve = {}, std::function<void()> done = {});
    // The value shown now.
    double value() const { return value_; }

private:
    Show show_;
    double value_;
    // Replaced at each move, so that the steps of an older one stop.
    std::shared_ptr<int> move_ = std::make_shared<int>(0);
};

}  // namespace weft
