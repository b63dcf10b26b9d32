#pragma once

#include <memory>
#include <string>

namespace weft {

class StampProgress;

// Carries an export run's progress to a window's progress bar, which lives on the main
// thread: every call hops there and never waits. A bar that has gone is left alone.
class ExportProgressIndicator {
public:
    virtual ~ExportProgressIndicator() = default;

    // Null drops the bar.
    virtual void Use(std::shared_ptr<StampProgress> bar) { bar_ = std::move(bar); }
    // Sets the maximum and shows the bar; the label and start are not shown.
    virtual void Initialize(std::string const& label, double start, double maximum);
    virtual void Update(std::string const& label, double value);
    // Hides the bar and lets go of it.
    virtual void Close();
    virtual void SetMax(double maximum);
    virtual void Show();
    virtual void Hide();

private:
    std::weak_ptr<StampProgress> bar_;
};

}  // namespace weft
