#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/MainClock.h"

namespace weft {

class DC;
class SRect;

// The grey veil over the pane's text that tells why the pane is empty ("No selected note", or
// how many notes are selected). It fades in and out and never starts a second fade while one
// runs: a request that comes meanwhile is tried again later. This is the window-free core;
// its shell places the veil over the text's scroll view and mirrors its alpha. Main thread.
class TextPaneShader : public std::enable_shared_from_this<TextPaneShader> {
public:
    class Shell {
    public:
        virtual ~Shell() = default;
        // Above the text's scroll view, over its frame.
        virtual void coverText() = 0;
        virtual void setAlpha(double alpha) = 0;
        virtual void setHidden(bool hidden) = 0;
        // Shrinks towards the centre by the fraction (1: no size left).
        virtual void shrink(double fraction) = 0;
        virtual void setNeedsDisplay() = 0;
    };

    static constexpr double kFadeSeconds = 0.1;
    static constexpr double kShadeRetry = 0.25;
    static constexpr double kHideRetry = 1.25;

    // The retries wait on the clock.
    explicit TextPaneShader(std::shared_ptr<platform::MainClock> clock);
    void setShell(Shell* shell) { shell_ = shell; }

    void shade(long count);
    void hide();
    void draw(DC& dc, SRect const& bounds) const;

    std::string const& message() const { return message_; }
    bool visible() const { return visible_; }
    bool animating() const { return animating_; }
    std::string const& currentAnimation() const { return currentAnimation_; }
    bool logging() const { return logging_; }
    void setLogging(bool flag) { logging_ = flag; }

private:
    void log(std::string const& text) const;
    void fade(double from, double to, bool shrinking, std::function<void()> done);

    std::shared_ptr<platform::MainClock> clock_;
    Shell* shell_ = nullptr;
    bool visible_ = false;
    bool animating_ = false;
    bool logging_ = false;
    std::string message_;
    std::string currentAnimation_;
};

}  // namespace weft
