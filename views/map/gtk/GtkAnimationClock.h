#pragma once

#include "views/framework/AnimationContext.h"

namespace weft {

// Moves animations on with the main loop, about sixty steps a second.
class GtkAnimationClock : public AnimationClock {
public:
    // Makes the clock the animation context's, once for the process.
    static void Install();

    void Run(double seconds, std::function<void(double fraction)> step, std::function<void()> done) override;
};

}  // namespace weft
