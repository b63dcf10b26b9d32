#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "foundation/xml/CPlacard.h"

namespace Gtk {
class Label;
class ProgressBar;
class Window;
}  // namespace Gtk

namespace weft {

// A placard's window: its title, subtitle and bar. Made on any thread; the window itself is
// made when shown and goes when closed, on the main thread. Values told from any thread
// reach the widgets through the main loop.
class PlacardController : public CPlacard::Window {
public:
    PlacardController();
    ~PlacardController() override;

    void showWindow() override;
    void close() override;
    void setTitle(std::string const& title) override;
    void setSubtitle(std::string const& subtitle) override;
    void setMinimum(float minimum) override;
    void setMaximum(float maximum) override;
    void setValue(float value) override;
    void displayIfNeeded() override;

    // The bar's share filled, as the window shows it; main thread.
    double shownFraction() const;
    std::string shownTitle() const;
    bool visible() const;

private:
    struct State;
    // Brings the told values to the widgets on the main loop.
    void post();
    // Keeps one told value and posts it.
    template <typename T>
    void tell(T State::*field, T value);

    std::shared_ptr<State> state_;
};

// Placards are made with this window from here on.
void InstallPlacards();

}  // namespace weft
