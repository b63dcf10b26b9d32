#pragma once

namespace weft {

// While one lives, expressions evaluated on its thread look but change nothing: no command,
// speech, sound, notification or posting, no action, assignment or link edit runs. Drawing
// evaluates plot arguments this way, so painting never changes what it paints.
class StNoSideEffects {
public:
    StNoSideEffects();
    ~StNoSideEffects();
    StNoSideEffects(StNoSideEffects const&) = delete;
    StNoSideEffects& operator=(StNoSideEffects const&) = delete;

    // True while a guard lives on the calling thread.
    static bool Active();
};

}  // namespace weft
