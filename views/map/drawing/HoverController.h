#pragma once

#include <memory>
#include <string>

#include "foundation/graphics/SFont.h"
#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"
#include "views/map/MapParts.h"

namespace weft {

class Node;

// The translucent box that shows a note's hover text when the pointer rests on the note: placed
// beside the note inside the visible part of the map, shown after a wait, faded in, and faded
// out when the hover is cancelled. This is the window-free core; the box on screen is its Box.
// Main thread only; the wait and the fades run on the view's clock.
class HoverController {
public:
    // The box on screen and what it knows of the pointer.
    class Box {
    public:
        virtual ~Box() = default;
        // Unhides the box at alpha 0 above every other view, at the place (map coordinates),
        // with the text; its height follows the text.
        virtual void show(SRect const& location, std::string const& message, SFont const& font) = 0;
        // Animates the alpha over the time.
        virtual void fadeTo(double alpha, double seconds) = 0;
        virtual void hide() = 0;
        virtual bool isShowing() const = 0;
        // The pointer, in map coordinates.
        virtual SPoint pointer() const = 0;
        virtual bool mouseButtonDown() const = 0;
    };

    static constexpr double kWidth = 200;
    static constexpr double kHeight = 100;
    static constexpr double kSpacing = 10;
    static constexpr double kFade = 0.5;
    static constexpr double kShownAlpha = 0.5;
    static constexpr double kFontSize = 11;

    HoverController(Box& box, MapServices services);
    ~HoverController();
    HoverController(HoverController const&) = delete;
    HoverController& operator=(HoverController const&) = delete;

    // The pointer entered the item with the body frame; the visible part of the map.
    void displayAt(SRect const& frame, Node* note, SRect const& visible);
    void cancel();
    // Cancels the hover of the note, or any hover for none.
    void cancelFor(Node const* note);

    bool revealed() const { return revealed_; }
    bool cancelled() const { return cancelled_; }
    Node* node() const { return node_; }
    SRect location() const { return location_; }
    std::string const& message() const { return message_; }
    double waitingTime() const { return waitingTime_; }
    // The pointer is no longer resting on the note where the wait began.
    bool mouseHasMoved() const;

private:
    void startTimerFor(Node* note);
    void displaySelf();
    void fadeInEnded();
    // Runs the block after the time unless this controller is gone.
    void after(double seconds, void (HoverController::*step)());
    void fadeOutEnded();

    Box& box_;
    MapServices services_;
    bool revealed_ = false;
    bool cancelled_ = false;
    bool fadingIn_ = false;
    // The pending wait's token: it fires only while still the current one.
    std::shared_ptr<int> timer_;
    // Lives as long as the controller, for the fades' completions.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    SFont font_;
    std::string message_;
    double waitingTime_ = 1.0;
    Node* node_ = nullptr;
    SRect location_;
    SRect itemFrame_;
};

}  // namespace weft
