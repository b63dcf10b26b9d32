#pragma once

#include <functional>
#include <memory>
#include <string>

namespace weft {

// A progress placard: a small window with a title, a subtitle and a bar, shown while long work
// runs, perhaps off the main thread. The window is shown at once and closed once, each on the
// main thread, in that order: there at once, from another thread as soon as the main loop comes
// to it, without waiting. Titles and values go to the window on the caller's thread, and the
// window brings them to the screen. Until the application installs a maker,
// Create answers none.
class CPlacard {
public:
    // The window that shows a placard.
    class Window {
    public:
        virtual ~Window() = default;
        // On the main thread.
        virtual void showWindow() = 0;
        virtual void close() = 0;
        // On the placard's thread.
        virtual void setTitle(std::string const& title) = 0;
        virtual void setSubtitle(std::string const& subtitle) = 0;
        virtual void setMinimum(float minimum) = 0;
        virtual void setMaximum(float maximum) = 0;
        virtual void setValue(float value) = 0;
        virtual void displayIfNeeded() = 0;
    };
    using Maker = std::function<std::unique_ptr<CPlacard>(std::string const& title)>;

    CPlacard(std::string title, std::unique_ptr<Window> window);
    virtual ~CPlacard();  // hides the placard
    CPlacard(CPlacard const&) = delete;
    CPlacard& operator=(CPlacard const&) = delete;

    virtual void ChangeTitle(std::string const& title);
    virtual void Subtitle(std::string const& subtitle);
    virtual void SetRange(float min, float max);
    virtual void Bump(float amount);
    // Closes the window the first time; later calls do nothing.
    virtual void Hide();
    virtual void Update();
    virtual void set_min(float min);
    virtual void set_max(float max);
    virtual void set_value(float value);

    std::string const& title() const { return title_; }
    std::string const& subtitle() const { return subtitle_; }
    float minimum() const { return minimum_; }
    float maximum() const { return maximum_; }
    float value() const { return value_; }
    bool hidden() const { return hidden_; }

    // A placard with the title, its bar from 0 to 100 at 0, shown; or none without a maker.
    static std::unique_ptr<CPlacard> Create(std::string const& title);
    // Installs how placards are made; an empty maker turns them off.
    static void SetMaker(Maker maker);

protected:
    // A stand-in without a window.
    CPlacard() = default;

private:
    std::string title_;
    std::string subtitle_;
    float minimum_ = 0;
    float maximum_ = 100;
    float value_ = 0;
    bool hidden_ = false;
    // Shared with a show or close on its way to the main thread.
    std::shared_ptr<Window> controller_;
};

}  // namespace weft
