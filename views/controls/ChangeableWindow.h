#pragma once

#include <memory>
#include <string>

#include "foundation/graphics/SRect.h"
#include "model/document/UtilityWindow.h"

namespace weft {

class Changeable;

// A window a pop-over became when torn off. It owns the listener through which the
// document's model changes reach its contents; the window's shell places and titles it.
class ChangeableWindow : public UtilityWindow {
public:
    ~ChangeableWindow() override = default;

    std::shared_ptr<Changeable> const& changeable() const { return changeable_; }
    // Keeps the listener; one already held stays, any other held is let go.
    void setChangeable(std::shared_ptr<Changeable> listener);

    virtual void setFrame(SRect const& frame) = 0;
    // The frame the window has now, as far as its shell can tell; empty when it cannot.
    virtual SRect frame() const { return {}; }
    virtual void setTitle(std::string const& title) = 0;

private:
    std::shared_ptr<Changeable> changeable_;
};

}  // namespace weft
