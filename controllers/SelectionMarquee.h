#pragma once

#include <memory>

#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"
#include "model/collections/NodeVector.h"
#include "views/map/MapParts.h"

namespace weft {

class DC;
class KlxMap;

// What a marquee asks of its user, the view controller: the notes a rectangle covers and
// selecting them. The answers are those of the user's map view, in its coordinates.
class SelectionMarqueeUser {
public:
    virtual ~SelectionMarqueeUser() = default;

    // Notes drawn on their own whose body frame meets the rectangle.
    virtual NodeVector notesThatOverlap(SRect const& rect);
    // Adornments drawn on their own whose body frame lies wholly within the rectangle.
    virtual NodeVector adornmentsInside(SRect const& rect);
    // One undoable "Select": Shift adds the notes to the selection, otherwise they replace it.
    virtual void selectNotes(NodeVector const& notes, Modifiers const& held);

protected:
    // The view whose notes a marquee covers; none covers nothing.
    virtual KlxMap* marqueeView() const = 0;
};

// The dashed rubber band dragged over a view's background with Option held; on release the
// notes it covers become the selection. Points are the view's. Main thread only.
class SelectionMarquee {
public:
    explicit SelectionMarquee(std::weak_ptr<KlxMap> view) : view_(std::move(view)) {}

    void startAt(SPoint const& point);
    void mouseDragged(SPoint const& point);
    void mouseUp(SPoint const& point, Modifiers const& held, SelectionMarqueeUser& user);
    void draw(DC& dc) const;

    SPoint start() const { return start_; }
    SPoint end() const { return end_; }
    bool active() const { return active_; }
    std::shared_ptr<KlxMap> view() const { return view_.lock(); }
    // The rectangle with start and end as two opposite corners, whichever way it was dragged.
    SRect rect() const;

private:
    std::weak_ptr<KlxMap> view_;
    SPoint start_;
    SPoint end_;
    bool active_ = false;
};

}  // namespace weft
