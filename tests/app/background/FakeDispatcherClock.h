#pragma once

#include <cstddef>
#include <functional>
#include <map>

#include "app/background/DispatcherClock.h"

namespace weft::test {

// A clock that moves only when told: timers fire in time order as it advances.
class FakeDispatcherClock : public DispatcherClock {
public:
    Timer schedule(double seconds, std::function<void()> block) override {
        lastInterval = seconds;
        pending_[++next_] = {now + seconds, std::move(block)};
        return next_;
    }
    void cancel(Timer timer) override { pending_.erase(timer); }
    bool applicationIsActive() const override { return active; }
    bool modalIsRunning() const override { return modal; }

    // Fires every timer due up to the time, each at its own moment.
    void advance(double seconds) {
        double const end = now + seconds;
        for (;;) {
            auto due = pending_.end();
            for (auto it = pending_.begin(); it != pending_.end(); ++it)
                if (it->second.at <= end && (due == pending_.end() || it->second.at < due->second.at))
                    due = it;
            if (due == pending_.end()) break;
            now = due->second.at;
            auto block = std::move(due->second.block);
            pending_.erase(due);
            block();
        }
        now = end;
    }
    std::size_t live() const { return pending_.size(); }

    double now = 0;
    double lastInterval = 0;
    bool active = true;
    bool modal = false;

private:
    struct Pending {
        double at;
        std::function<void()> block;
    };
    Timer next_ = 0;
    std::map<Timer, Pending> pending_;
};

}  // namespace weft::test
