#pragma once

#include <cstdint>
#include <unordered_map>

#include "actions/bundles/NodeBundleAction.h"
#include "actions/attributes/OwnValue.h"
#include "foundation/time/STime.h"

namespace weft {

// Moves notes along a timeline: one note (the anchor) was dragged, and every note is shifted
// by the same change of start and of end, and put into the anchor's new band when the band
// changed. Undo gives each note its own former dates and band back; one it inherited is
// inherited again.
class TimelineMoveAction : public NodeBundleAction {
public:
    // A note's place on the timeline.
    class Descriptor {
    public:
        Descriptor() = default;
        explicit Descriptor(Node const* note);
        virtual ~Descriptor() = default;

        STime start;
        STime end;
        std::int32_t band = 0;
    };

    TimelineMoveAction(NodeVector const& notes, Node* anchor, Descriptor const& before,
                       Descriptor const& after);

protected:
    void DoOne(Node* note) override;
    void UndoOne(Node* note) override;

private:
    struct Old {
        STime start;
        STime end;
        std::int32_t band = 0;
        bool ownStart = false;
        bool ownEnd = false;
        bool ownBand = false;
    };

    NoteHandle anchor_;
    std::unordered_map<Node const*, Old> old_;
    double startShift_;
    double endShift_;
    Descriptor before_;
    Descriptor after_;
};

}  // namespace weft
