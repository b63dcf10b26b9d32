#pragma once

#include <cstddef>
#include <functional>
#include <map>

#include "platform/MainClock.h"

namespace weft::test {

// A clock that moves only when told: timers fire in time order as it advances, each at its
// own moment. Installed as the main clock, it drives every timer of the program.
class ManualClock : public platform::MainClock {
public:
    double now() const override { return time_; }
    Timer schedule(double seconds, std::function<void()> block) override {
        pending_[++next_] = {time_ + seconds, std::move(block)};
        return next_;
    }
    void cancel(Timer timer) override { pending_.erase(timer); }

    // Fires every timer due up to the time, those the fired ones schedule included.
    void advance(double seconds) {
        double const end = time_ + seconds;
        for (;;) {
            auto due = pending_.end();
            for (auto it = pending_.begin(); it != pending_.end(); ++it)
                if (it->second.at <= end && (due == pending_.end() || it->second.at < due->second.at))
                    due = it;
            if (due == pending_.end()) break;
            time_ = due->second.at;
            auto block = std::move(due->second.block);
            pending_.erase(due);
            block();
        }
        time_ = end;
    }
    // The timers not yet fired nor cancelled.
    std::size_t live() const { return pending_.size(); }

private:
    struct Pending {
        double at;
        std::function<void()> block;
    };
    double time_ = 0;
    Timer next_ = 0;
    std::map<Timer, Pending> pending_;
};

}  // namespace weft::test
