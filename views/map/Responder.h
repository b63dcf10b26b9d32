#pragma once

#include <optional>
#include <string_view>

#include "views/map/MapEvents.h"

namespace weft {

// What sent a command: defined by the commands above the views; the chain only carries it.
struct CommandSender;
struct MenuItem;

// One link of the chain that events and commands travel along until a handler takes them.
// Each handler a link does not override hands the event on; the end of the chain answers
// that nobody took it.
class Responder {
public:
    // Escape's command: whichever link of the chain is in the middle of something ends it.
    static constexpr std::string_view kCancelOperation = "cancelOperation:";

    virtual ~Responder() = default;
    Responder* nextResponder() const { return next_; }
    virtual void setNextResponder(Responder* next) { next_ = next; }

    virtual bool keyDown(KeyEvent const& event) { return next_ != nullptr && next_->keyDown(event); }
    virtual bool mouseDown(MouseEvent const& event) { return next_ != nullptr && next_->mouseDown(event); }
    virtual bool mouseDragged(MouseEvent const& event) {
        return next_ != nullptr && next_->mouseDragged(event);
    }
    virtual bool mouseUp(MouseEvent const& event) { return next_ != nullptr && next_->mouseUp(event); }
    virtual bool scrollWheel(ScrollEvent const& event) {
        return next_ != nullptr && next_->scrollWheel(event);
    }

    // Runs the command named by the selector ("cut:") at the first link that answers it;
    // false when none does.
    virtual bool tryToPerform(std::string_view selector, CommandSender const* sender) {
        return next_ != nullptr && next_->tryToPerform(selector, sender);
    }
    // Whether the item of the command named by its action is enabled, as the first link that
    // answers the action says; none when no link answers it.
    virtual std::optional<bool> validateMenuItem(MenuItem& item) {
        return next_ != nullptr ? next_->validateMenuItem(item) : std::nullopt;
    }

private:
    Responder* next_ = nullptr;
};

}  // namespace weft
