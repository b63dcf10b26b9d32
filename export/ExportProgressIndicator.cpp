/*
 * Turns each progress call into a step that is queued for the main thread and run on the bar if it
 * still exists.
 */
#include "export/ExportProgressIndicator.h"

#include "model/agents/Stamp.h"
#include "platform/MainQueue.h"

namespace weft {

namespace {

// The first test saves a pointless hop. The lock must wait for the main thread, because the bar
// can go while the step is queued, and it then keeps the bar alive during the step.
void OnBar(std::weak_ptr<StampProgress> const& bar, std::function<void(StampProgress&)> step) {
    if (bar.expired()) return;
    platform::RunOnMain([bar, step = std::move(step)] {
        if (auto shown = bar.lock()) step(*shown);
    });
}

}  // namespace

void ExportProgressIndicator::Initialize(std::string const&, double, double maximum) {
    OnBar(bar_, [maximum](StampProgress& bar) {
        bar.SetMax(static_cast<int>(maximum));
        bar.Show();
    });
}

void ExportProgressIndicator::Update(std::string const& label, double value) {
    OnBar(bar_, [label, value](StampProgress& bar) { bar.Update(label, static_cast<int>(value)); });
}

void ExportProgressIndicator::Close() {
    // Hide copies the weak pointer into its step, so the reset cannot cancel it.
    Hide();
    bar_.reset();
}

void ExportProgressIndicator::SetMax(double maximum) {
    OnBar(bar_, [maximum](StampProgress& bar) { bar.SetMax(static_cast<int>(maximum)); });
}

void ExportProgressIndicator::Show() {
    OnBar(bar_, [](StampProgress& bar) { bar.Show(); });
}

void ExportProgressIndicator::Hide() {
    OnBar(bar_, [](StampProgress& bar) { bar.Hide(); });
}

}  // namespace weft
