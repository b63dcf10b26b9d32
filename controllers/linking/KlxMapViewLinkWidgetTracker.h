#pragma once

#include <memory>

#include "foundation/graphics/SPoint.h"

namespace weft {

namespace platform {
class UndoManager;
}

class Hypertext;
class KlxMap;
class LinkInfo;
class StChanges;
class WidgetTracker;

// What the link widget tracker asks of the view controller it works for.
class LinkWidgetController {
public:
    virtual ~LinkWidgetController() = default;
    virtual std::shared_ptr<KlxMap> mapView() const = 0;
    virtual Hypertext* hypertext() const = 0;
    virtual std::shared_ptr<platform::UndoManager> undoManager() const = 0;
    // Remembers the record's link as the current one and opens the link browser on it.
    virtual void browseLinksAndSelect(LinkInfo& record) = 0;
};

// Runs a press on a link's delete or info widget to its release: released over the delete
// widget the link is deleted ("Delete link"), over the info widget the link browser opens on
// it. The press, the drags and the release come one by one from the map's drag gesture; a
// delete press holds one change batch on the document until the release, so views are told
// once. Works on a copy of the record, never on the map's own. Main thread only.
class KlxMapViewLinkWidgetTracker {
public:
    KlxMapViewLinkWidgetTracker();
    ~KlxMapViewLinkWidgetTracker();
    KlxMapViewLinkWidgetTracker(KlxMapViewLinkWidgetTracker const&) = delete;
    KlxMapViewLinkWidgetTracker& operator=(KlxMapViewLinkWidgetTracker const&) = delete;

    // The press on a record's widget; a record that is none or over no widget is ignored.
    // Answers whether a press is now being tracked.
    bool trackLinkWidgets(LinkInfo const* record, LinkWidgetController& controller);
    void mouseDragged(SPoint const& point);
    void mouseUp(SPoint const& point);
    bool tracking() const { return tracker_ != nullptr; }

private:
    void trackLinkDeleteWidget();
    void trackLinkInfoWidget();

    LinkWidgetController* controller_ = nullptr;
    std::unique_ptr<LinkInfo> record_;
    std::unique_ptr<WidgetTracker> tracker_;
    // Held from a delete press to its release.
    std::unique_ptr<StChanges> batch_;
};

}  // namespace weft
