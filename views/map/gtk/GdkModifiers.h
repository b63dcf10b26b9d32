#pragma once

#include <gdkmm/enums.h>

#include "views/map/MapEvents.h"

namespace weft {

// The modifier keys of an event as the view reads them: Option, Command and Control are Alt,
// Ctrl and Super.
inline Modifiers ModifiersOf(Gdk::ModifierType state) {
    auto held = [state](Gdk::ModifierType mask) { return (state & mask) == mask; };
    return Modifiers{.option = held(Gdk::ModifierType::ALT_MASK),
                     .command = held(Gdk::ModifierType::CONTROL_MASK),
                     .control = held(Gdk::ModifierType::SUPER_MASK),
                     .shift = held(Gdk::ModifierType::SHIFT_MASK)};
}

}  // namespace weft
