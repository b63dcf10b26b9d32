#pragma once

#include <functional>

namespace weft {

// Moves animations on over time; the window side installs one. Main thread only.
class AnimationClock {
public:
    virtual ~AnimationClock() = default;
    // Calls the step with fractions rising to 1 over the seconds, then the completion.
    virtual void Run(double seconds, std::function<void(double fraction)> step,
                     std::function<void()> done) = 0;
};

// The animation settings in force on the main thread. Item views read them when a frame or
// alpha is changed through their animator; a duration of 0 makes every change immediate.
class AnimationContext {
public:
    enum class Timing { kDefault, kEaseIn };

    static double Duration();
    static Timing CurrentTiming();

    // Runs the changes as one group, then the completion once every animation the changes
    // started has ended: at once when none took time.
    static void RunGroup(Timing timing, std::function<void()> const& changes,
                         std::function<void()> const& completion);

    // Runs the step from 0 towards 1 over the current duration, as part of the group being
    // gathered. Without a clock, or at duration 0, the step is taken at once with 1.
    static void Animate(std::function<void(double fraction)> step);

    // None removes the clock. The caller keeps it alive while it is installed.
    static void SetClock(AnimationClock* clock);
};

// Sets the duration for its lifetime and restores the previous one.
class StAnimationDuration {
public:
    explicit StAnimationDuration(double seconds);
    ~StAnimationDuration();
    StAnimationDuration(StAnimationDuration const&) = delete;
    StAnimationDuration& operator=(StAnimationDuration const&) = delete;

private:
    double previous_;
};

}  // namespace weft
