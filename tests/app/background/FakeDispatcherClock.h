#pragma once

#include <functional>

#include "app/background/ProgramActivity.h"
#include "tests/support/ManualClock.h"

namespace weft::test {

// The dispatchers' clock moved by hand, with the program's activity as the test sets it.
class FakeDispatcherClock : public ManualClock, public ProgramActivity {
public:
    Timer schedule(double seconds, std::function<void()> block) override {
        lastInterval = seconds;
        return ManualClock::schedule(seconds, std::move(block));
    }
    bool applicationIsActive() const override { return active; }
    bool modalIsRunning() const override { return modal; }

    double lastInterval = 0;
    bool active = true;
    bool modal = false;
};

}  // namespace weft::test
