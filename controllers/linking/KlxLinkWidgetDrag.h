#pragma once

#include <memory>

#include "controllers/linking/KlxLinkTracker.h"
#include "views/map/MapParts.h"

namespace weft {

// A link dragged out of a note's link widget, followed by a link tracker, which outlives the
// drag while the link pop-over asks for the link. Main thread only.
class KlxLinkWidgetDrag : public MapLinkDrag {
public:
    KlxLinkWidgetDrag(std::weak_ptr<LinkTrackerHost> host, Node* source, SPoint const& start)
        : tracker_(std::make_shared<KlxLinkTracker>(std::move(host), start, source)) {}

    void mouseDragged(SPoint const& point) override { tracker_->mouseDragged(point); }
    void createLink(SPoint const& point) override { tracker_->createLink(point); }

private:
    std::shared_ptr<KlxLinkTracker> tracker_;
};

}  // namespace weft
