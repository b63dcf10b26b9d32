#pragma once

#include <functional>

namespace weft {

// The animation settings in force on the main thread. Item views read them when a frame or
// alpha is changed through their animator; a duration of 0 makes every change immediate.
class AnimationContext {
public:
    enum class Timing { kDefault, kEaseIn };

    static double Duration();
    static Timing CurrentTiming();

    // Runs the changes as one group, then the completion. Headless, the changes take effect
    // as they are made, so the completion follows at once.
    static void RunGroup(Timing timing, std::function<void()> const& changes,
                         std::function<void()> const& completion);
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
