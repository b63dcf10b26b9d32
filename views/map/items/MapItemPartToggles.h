#pragma once

#include <string>

#include "foundation/graphics/SRect.h"
#include "views/map/items/MapItemPart.h"

namespace weft {

// A widget whose press flips one boolean attribute of the note at once, as one undoable step
// under the widget's name.
class MapItemPartToggle : public MapItemPart {
public:
    MapItemPartToggle(KlxPartCode code, MapItemView& view, std::string attribute, std::string undoName)
        : MapItemPart(code, view), attribute_(std::move(attribute)), undoName_(std::move(undoName)) {}

    bool MouseDown(ItemMouseEvent const& event) override;

private:
    std::string attribute_;
    std::string undoName_;
};

class MapItemPartLockWidget : public MapItemPartToggle {
public:
    static constexpr KlxPartCode kCode = 31;

    explicit MapItemPartLockWidget(MapItemView& view) : MapItemPartToggle(kCode, view, "Lock", "Lock note") {}

    bool MouseUp(ItemMouseEvent const& event) override;
};

class MapItemPartStickyWidget : public MapItemPartToggle {
public:
    static constexpr KlxPartCode kCode = 32;

    explicit MapItemPartStickyWidget(MapItemView& view)
        : MapItemPartToggle(kCode, view, "Sticky", "Sticky note") {}
};

// The checkbox: a release over it flips "Checked", one undoable "Check".
class MapItemPartCheckbox : public MapItemPart {
public:
    static constexpr KlxPartCode kCode = 39;

    explicit MapItemPartCheckbox(MapItemView& view) : MapItemPart(kCode, view) {}

    SRect ActiveRect() const;
    bool MouseDown(ItemMouseEvent const& event) override;
    bool MouseDragged(ItemMouseEvent const& event) override;
    bool MouseUp(ItemMouseEvent const& event) override;
};

// Drags the height of the note's title bar, from 0.1 to the note's height in map units; one
// undoable "Title Height" a press. An agent's title bar is measured up from its bottom.
class MapItemPartAdjustTitleBar : public MapItemPart {
public:
    static constexpr KlxPartCode kCode = 29;

    explicit MapItemPartAdjustTitleBar(MapItemView& view) : MapItemPart(kCode, view) {}

    bool HasPostedUndo() const { return hasPostedUndo_; }
    bool MouseDown(ItemMouseEvent const& event) override;
    bool MouseDragged(ItemMouseEvent const& event) override;
    bool MouseUp(ItemMouseEvent const& event) override;

private:
    bool hasPostedUndo_ = false;
};

}  // namespace weft
