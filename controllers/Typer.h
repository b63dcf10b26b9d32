#pragma once

#include <memory>
#include <string>

#include "controllers/KlxMapViewControllerParts.h"
#include "views/map/MapParts.h"

namespace weft {

class Tellable;
class Typeaheader;

// Collects typed characters into a name prefix for its target to show and match. Each key
// pushes back two deadlines on the injected clock: 0.75 s later the target matches the
// prefix (once per change), 3.0 s later the prefix is cleared. Main thread only.
class Typer : public MapTyper {
public:
    static constexpr double kUpdateDelay = 0.75;
    static constexpr double kResetDelay = 3.0;
    // The keys the typer knows by their character.
    static constexpr char32_t kEnter = 3;
    static constexpr char32_t kReturn = 13;
    static constexpr char32_t kEscape = 27;
    static constexpr char32_t kSpace = 32;
    static constexpr char32_t kDelete = 127;

    explicit Typer(MapServices services);
    // Made by a typeaheader, which it remembers.
    Typer(MapServices services, Typeaheader* owner);
    Typer(Typer const&) = delete;
    Typer& operator=(Typer const&) = delete;

    // A key's character, a Unicode code point; answers whether the key was taken. A taken
    // character joins the prefix whole, in UTF-8, and Delete removes the last one.
    bool keyDown(char32_t character) override;
    // The pause after the last key: matches a changed prefix.
    void update();
    // The long pause: the prefix goes.
    void reset();
    // Empties the prefix, stops both timers and has the target show the empty prefix.
    void clear() override;
    void startTimers();
    void resetTimers();

    std::string const& stringValue() const override { return stringValue_; }
    bool needsUpdate() const { return needsUpdate_; }
    Tellable* tellable() const { return tellable_; }
    void setTellable(Tellable* target) override { tellable_ = target; }
    // The typeaheader that made it; none otherwise.
    Typeaheader* typer() const { return typer_; }

private:
    // Runs the step after the delay unless the timer is dropped or replaced meanwhile.
    std::shared_ptr<int> schedule(double seconds, void (Typer::*step)());
    void changed();

    MapServices services_;
    std::string stringValue_;
    bool needsUpdate_ = false;
    // A timer is its token: dropping the token cancels it.
    std::shared_ptr<int> updateTimer_;
    std::shared_ptr<int> resetTimer_;
    Tellable* tellable_ = nullptr;
    Typeaheader* typer_ = nullptr;
};

}  // namespace weft
