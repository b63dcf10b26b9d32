/*
 * Hands animation steps to the installed clock and counts them by group, so that a group's
 * completion runs after its last animation. RunGroup makes its group current while the changes
 * run, Animate adds to the current group, and the clock's done callback takes the count down
 * again. Steps taken at once are not counted.
 */
#include "views/framework/AnimationContext.h"

#include <memory>
#include <utility>

namespace weft {

namespace {

// What one group waits for before its completion runs.
struct Group {
    int pending = 0;
    bool gathering = true;
    std::function<void()> completion;

    static void Ended(std::shared_ptr<Group> const& group) {
        // Two animations give a count of 2: the first to end lowers it to 1 and returns here, the
        // second reaches 0 and runs the completion. While changes are still being gathered, a
        // count of 0 does not mean the end.
        if (group->gathering || group->pending > 0 || !group->completion) return;
        auto completion = std::move(group->completion);
        group->completion = nullptr;
        completion();
    }
};

// Main thread only, like the views that read them.
double gDuration = 0.25;
AnimationContext::Timing gTiming = AnimationContext::Timing::kDefault;
AnimationClock* gClock = nullptr;
std::shared_ptr<Group> gGroup;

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
    auto group = std::make_shared<Group>();
    group->completion = completion;
    // A nested group stands alone: the outer one does not wait for animations started inside it.
    std::shared_ptr<Group> outer = std::exchange(gGroup, group);
    gTiming = timing;
    if (changes) changes();
    gTiming = previous;
    gGroup = outer;
    group->gathering = false;
    Group::Ended(group);
}

void AnimationContext::Animate(std::function<void(double fraction)> step) {
    if (gClock == nullptr || gDuration <= 0) {
        step(1);
        return;
    }
    std::shared_ptr<Group> group = gGroup;
    // Counted before Run, so a clock that finishes at once still finds the count raised.
    if (group != nullptr) ++group->pending;
    gClock->Run(gDuration, std::move(step), [group] {
        if (group == nullptr) return;
        --group->pending;
        Group::Ended(group);
    });
}

void AnimationContext::SetClock(AnimationClock* clock) {
    gClock = clock;
}

StAnimationDuration::StAnimationDuration(double seconds) : previous_(gDuration) {
    gDuration = seconds;
}

StAnimationDuration::~StAnimationDuration() {
    gDuration = previous_;
}

}  // namespace weft
