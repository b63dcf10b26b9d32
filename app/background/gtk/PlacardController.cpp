/*
 * Shows a placard's title, subtitle and progress in a small GTK window. Setters store a value
 * under the lock and post a block to the main loop, where State::apply() copies the stored values
 * to the widgets. The widgets exist only between showWindow() and close(), so values told earlier
 * wait in the state until the window is made.
 */
#include "app/background/gtk/PlacardController.h"

#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/progressbar.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <utility>

#include "platform/MainQueue.h"

namespace weft {

struct PlacardController::State {
    // Told values, from any thread.
    std::mutex lock;
    std::string title;
    std::string subtitle;
    float minimum = 0;
    float maximum = 100;
    float value = 0;
    // The widgets, on the main thread only.
    std::unique_ptr<Gtk::Window> window;
    Gtk::Label* titleField = nullptr;
    Gtk::Label* subtitleField = nullptr;
    Gtk::ProgressBar* bar = nullptr;

    void apply() {
        if (!window) return;
        std::lock_guard guard(lock);
        titleField->set_text(title);
        subtitleField->set_text(subtitle);
        double const span = double(maximum) - double(minimum);
        // With minimum 20, maximum 70 and value 45 the bar stands at 0.5. Values outside the range
        // are clamped, and an empty or reversed range shows 0 instead of dividing by it.
        bar->set_fraction(span > 0 ? std::clamp((double(value) - double(minimum)) / span, 0.0, 1.0) : 0.0);
    }
};

PlacardController::PlacardController() : state_(std::make_shared<State>()) {}

// The widgets go on the main thread, whichever thread lets the placard go.
PlacardController::~PlacardController() {
    // Blocks still queued by post() hold the state weakly, so this block carries the controller's
    // own reference to the main thread.
    platform::RunOnMain([state = std::move(state_)] {});
}

void PlacardController::showWindow() {
    if (state_->window) return;
    auto window = std::make_unique<Gtk::Window>();
    window->set_resizable(false);
    window->set_deletable(false);
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 6);
    box->set_margin(12);
    state_->titleField = Gtk::make_managed<Gtk::Label>();
    state_->subtitleField = Gtk::make_managed<Gtk::Label>();
    state_->bar = Gtk::make_managed<Gtk::ProgressBar>();
    state_->bar->set_size_request(300, -1);
    box->append(*state_->titleField);
    box->append(*state_->subtitleField);
    box->append(*state_->bar);
    window->set_child(*box);
    // apply() does nothing without a window, so the window is stored before the told values are
    // applied.
    state_->window = std::move(window);
    state_->apply();
    state_->window->present();
}

void PlacardController::close() {
    // The managed labels and bar go with the window, but their pointers keep the old values;
    // readers therefore test window as well.
    state_->window.reset();
}

void PlacardController::post() {
    platform::RunOnMain([weak = std::weak_ptr<State>(state_)] {
        if (auto state = weak.lock()) state->apply();
    });
}

template <typename T>
void PlacardController::tell(T State::*field, T value) {
    {
        // The lock ends before post(), because apply() takes the same mutex, which is not
        // recursive.
        std::lock_guard guard(state_->lock);
        (*state_).*field = std::move(value);
    }
    post();
}

void PlacardController::setTitle(std::string const& title) {
    tell(&State::title, title);
}

void PlacardController::setSubtitle(std::string const& subtitle) {
    tell(&State::subtitle, subtitle);
}

void PlacardController::setMinimum(float minimum) {
    tell(&State::minimum, minimum);
}

void PlacardController::setMaximum(float maximum) {
    tell(&State::maximum, maximum);
}

void PlacardController::setValue(float value) {
    tell(&State::value, value);
}

void PlacardController::displayIfNeeded() {
    post();
}

double PlacardController::shownFraction() const {
    return state_->bar != nullptr && state_->window ? state_->bar->get_fraction() : 0;
}

std::string PlacardController::shownTitle() const {
    return state_->titleField != nullptr && state_->window ? std::string(state_->titleField->get_text()) : "";
}

bool PlacardController::visible() const {
    return state_->window && state_->window->get_visible();
}

void InstallPlacards() {
    CPlacard::SetMaker([](std::string const& title) {
        return std::make_unique<CPlacard>(title, std::make_unique<PlacardController>());
    });
}

}  // namespace weft
