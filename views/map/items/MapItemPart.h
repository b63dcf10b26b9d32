#pragma once

#include <memory>
#include <string>

#include "foundation/graphics/SPoint.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/MapParts.h"

namespace weft {

namespace platform {
class UndoManager;
}

class KlxMap;
class MapItemController;
class MapItemGeometry;
class MapItemView;

// A press, drag or release on an item, in the coordinates of the item view it is sent to.
struct ItemMouseEvent {
    SPoint location;
    Modifiers modifiers;
    int clickCount = 1;
};

// The part codes the factory knows by name; the resize handles are 1 to 8 and the widgets
// have codes of their own.
inline constexpr KlxPartCode kNoPart = 0;
inline constexpr KlxPartCode kBodyPart = 11;
inline constexpr KlxPartCode kTitleBarPart = 12;
inline constexpr KlxPartCode kDropBeforePart = 15;
inline constexpr KlxPartCode kDropAfterPart = 16;
inline constexpr KlxPartCode kDropIntoPart = 17;
inline constexpr KlxPartCode kTimelineStartPart = 110;
inline constexpr KlxPartCode kTimelineEndPart = 111;

// The object that handles a press on one part of an item, the drags that follow and the
// release. It holds its item view weakly: once the view has gone, the part reaches nothing
// and answers no event. This base answers no event at all; each kind of part does its own.
// Main thread only.
class MapItemPart {
public:
    // The part for the code, by the table of part codes; unknown codes get this base.
    static std::unique_ptr<MapItemPart> For(KlxPartCode code, MapItemView& view);

    MapItemPart(KlxPartCode code, MapItemView& view);
    virtual ~MapItemPart() = default;
    MapItemPart(MapItemPart const&) = delete;
    MapItemPart& operator=(MapItemPart const&) = delete;

    KlxPartCode Code() const { return code_; }
    void SetCode(KlxPartCode code) { code_ = code; }
    // None once the item view has gone.
    MapItemView* View() const;
    // The pointer's offset from the part at the start of a drag.
    SPoint Offset() const { return offset_; }
    void SetOffset(SPoint const& offset) { offset_ = offset; }
    // The interior note of a container the pointer went down on; the map's record.
    LayoutInfo* ActiveChild() const { return activeChild_; }
    void SetActiveChild(LayoutInfo* record) { activeChild_ = record; }

    // What the part reaches through its view, each none once the view has gone.
    LayoutInfo* Info() const;
    MapItemController* Controller() const;
    std::shared_ptr<KlxMap> MapView() const;
    MapItemGeometry* Geometry() const;
    std::shared_ptr<platform::UndoManager> UndoManager() const;
    // The item view's margin; 0 once the view has gone.
    virtual double Margin() const;
    // The attributes of a note's dates in the map's timeline; empty without a map.
    std::string TimelineStartAttribute() const;
    std::string TimelineEndAttribute() const;

    // True when the part took the press.
    virtual bool MouseDown(ItemMouseEvent const&) { return false; }
    // The item view does not look at these two answers.
    virtual bool MouseDragged(ItemMouseEvent const&) { return false; }
    virtual bool MouseUp(ItemMouseEvent const&) { return false; }
    // A drag or a release in one kind of view, as the view type's drawing policy routes it.
    virtual void MouseDraggedMap(ItemMouseEvent const&) {}
    virtual void MouseDraggedOutline(ItemMouseEvent const&) {}
    virtual void MouseDraggedTimeline(ItemMouseEvent const&) {}
    virtual void MouseUpMap(ItemMouseEvent const&) {}
    virtual void MouseUpOutline(ItemMouseEvent const&) {}
    // The note was just dragged out of its container and this part drags it on.
    virtual void DidPromote() {}

    // Which menu a right click shows.
    enum class Menu { kItem, kPrototype };
    // Selects an unselected note first.
    virtual Menu MenuForEvent(ItemMouseEvent const& event);
    // Selects the note for a click: a selected note stays as it is unless Command is held;
    // otherwise one undoable "Select".
    void Select(ItemMouseEvent const& event);

    // Points of the event: in the map view's coordinates, and in map units.
    SPoint ViewPoint(ItemMouseEvent const& event) const;
    SPoint MapPoint(ItemMouseEvent const& event) const;

private:
    KlxPartCode code_;
    MapItemView* view_;
    std::weak_ptr<void const> viewAlive_;
    SPoint offset_;
    LayoutInfo* activeChild_ = nullptr;
};

}  // namespace weft
