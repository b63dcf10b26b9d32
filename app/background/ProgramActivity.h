#pragma once

#include <functional>
#include <memory>

namespace weft {

// What the dispatchers ask of the program's state between ticks. Main thread only.
class ProgramActivity {
public:
    virtual ~ProgramActivity() = default;

    // Whether one of the program's windows is the active one.
    virtual bool applicationIsActive() const = 0;
    // Whether a modal window is up, during which ticks do no work.
    virtual bool modalIsRunning() const = 0;

    // The installed answers; until some are installed, the program is active and no modal
    // window is up.
    static std::shared_ptr<ProgramActivity> Installed();
    static void Install(std::shared_ptr<ProgramActivity> activity);
};

// Answers asked of the given sources.
class AskedActivity : public ProgramActivity {
public:
    AskedActivity(std::function<bool()> active, std::function<bool()> modal)
        : active_(std::move(active)), modal_(std::move(modal)) {}

    bool applicationIsActive() const override { return active_(); }
    bool modalIsRunning() const override { return modal_(); }

private:
    std::function<bool()> active_;
    std::function<bool()> modal_;
};

}  // namespace weft
