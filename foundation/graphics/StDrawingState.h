#pragma once

namespace weft {

class DC;

// Saves the context's drawing state for a scope and restores it at the end.
class StDrawingState {
public:
    explicit StDrawingState(DC* dc);
    virtual ~StDrawingState();
    StDrawingState(StDrawingState const&) = delete;
    StDrawingState& operator=(StDrawingState const&) = delete;

    // Back to the state saved on entry, still guarded.
    virtual void Reset();

private:
    DC* dc_;
};

}  // namespace weft
