#pragma once

#include <functional>
#include <memory>

#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"

namespace weft {

namespace platform {
class UndoManager;
}

class KlxMap;
class LinkInfo;

// Follows one press of a link's widget from the press to the release: the widget shows
// pressed while the pointer is over it, and a release over it performs the widget's act.
// Fed by the map's drag gesture, one event at a time; main thread only.
class WidgetTracker {
public:
    WidgetTracker(std::weak_ptr<KlxMap> view, LinkInfo& info);
    virtual ~WidgetTracker();
    WidgetTracker(WidgetTracker const&) = delete;
    WidgetTracker& operator=(WidgetTracker const&) = delete;

    // The press: the widget is drawn pressed and tracking begins.
    void track();
    // The pointer moved to the point, in view coordinates, with the button down.
    void leftMouseDragged(SPoint const& point);
    // The button came up at the point; tracking ends.
    void leftMouseUp(SPoint const& point);
    bool keepOn() const { return keepOn_; }
    bool isInside() const { return isInside_; }

protected:
    virtual bool& pressed() = 0;
    virtual bool& highlighted() = 0;
    virtual SRect const& widgetRect() const = 0;
    // What a release over the widget does.
    virtual void act() = 0;

    LinkInfo& info() const { return info_; }
    std::shared_ptr<KlxMap> view() const { return view_.lock(); }

private:
    void prepare();
    bool isHit() const { return widgetRect().HitBy(mouseLoc_); }
    void follow(SPoint const& point);
    // Shows the record's flags on the map.
    void redrawLink();

    std::weak_ptr<KlxMap> view_;
    LinkInfo& info_;
    bool keepOn_ = false;
    bool isInside_ = false;
    SPoint mouseLoc_;
};

// Deletes the link, as one undoable step "Delete link".
class DeleteWidgetTracker : public WidgetTracker {
public:
    DeleteWidgetTracker(std::weak_ptr<KlxMap> view, LinkInfo& info,
                        std::shared_ptr<platform::UndoManager> undo);

protected:
    bool& pressed() override;
    bool& highlighted() override;
    SRect const& widgetRect() const override;
    void act() override;

private:
    std::shared_ptr<platform::UndoManager> undo_;
};

// Hands the record to its action, which opens the link browser on the link.
class InfoWidgetTracker : public WidgetTracker {
public:
    using Action = std::function<void(LinkInfo&)>;
    InfoWidgetTracker(std::weak_ptr<KlxMap> view, LinkInfo& info, Action action);

protected:
    bool& pressed() override;
    bool& highlighted() override;
    SRect const& widgetRect() const override;
    void act() override;

private:
    Action action_;
};

}  // namespace weft
