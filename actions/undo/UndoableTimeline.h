#pragma once

#include <memory>
#include <string>
#include <vector>

#include "actions/undo/KlxUndoable.h"
#include "foundation/time/STime.h"

namespace weft {

// Restores notes' start and end dates and timeline bands after a drag on a timeline. A date
// or band the note inherited is inherited again.
class UndoableTimeline : public KlxUndoable {
public:
    UndoableTimeline(NodeVector const& notes, std::weak_ptr<platform::UndoManager> manager, std::string start,
                     std::string end);

    static std::shared_ptr<UndoableTimeline> UndoFor(NodeVector const& notes,
                                                     std::shared_ptr<platform::UndoManager> const& manager,
                                                     std::string const& start, std::string const& end,
                                                     std::string const& menuName);

    void Perform() override;

protected:
    std::shared_ptr<KlxUndoable> Fresh() const override;

private:
    struct Dates {
        STime start;
        STime end;
        long band = 0;
        bool ownStart = false;
        bool ownEnd = false;
        bool ownBand = false;
    };
    std::string startAttribute_;
    std::string endAttribute_;
    std::vector<Dates> dates_;
};

}  // namespace weft
