#pragma once

#include <memory>

#include "views/map/items/MapItemPart.h"

namespace weft {

// The widgets that open something of another part of the program: a picker, an editor, a
// menu, a field or a new link.

// A release on a selected note's badge opens the badge picker for every selected note; on an
// unselected note it only selects it.
class MapItemPartBadge : public MapItemPart {
public:
    static constexpr KlxPartCode kCode = 27;

    explicit MapItemPartBadge(MapItemView& view) : MapItemPart(kCode, view) {}

    bool MouseDown(ItemMouseEvent const&) override { return true; }
    bool MouseUp(ItemMouseEvent const& event) override;
};

// A double click on the icon of a note with children shows its children, undoably ("Focus
// View"); other clicks select.
class MapItemPartIcon : public MapItemPart {
public:
    static constexpr KlxPartCode kCode = 24;

    explicit MapItemPartIcon(MapItemView& view) : MapItemPart(kCode, view) {}

    bool MouseDown(ItemMouseEvent const& event) override;
    Menu MenuForEvent(ItemMouseEvent const& event) override;
};

// Lets the user choose the note's prototype.
class MapItemPartPrototypeTab : public MapItemPart {
public:
    static constexpr KlxPartCode kCode = 30;

    explicit MapItemPartPrototypeTab(MapItemView& view) : MapItemPart(kCode, view) {}

    bool MouseDown(ItemMouseEvent const& event) override;
    Menu MenuForEvent(ItemMouseEvent const&) override { return Menu::kPrototype; }
};

// Opens the grid editor of the adornment.
class MapItemPartGridWidget : public MapItemPart {
public:
    static constexpr KlxPartCode kCode = 33;

    explicit MapItemPartGridWidget(MapItemView& view) : MapItemPart(kCode, view) {}

    bool MouseDown(ItemMouseEvent const& event) override;
};

// Begins, or goes on, editing the caption in place.
class MapItemPartCaption : public MapItemPart {
public:
    static constexpr KlxPartCode kCode = 37;

    explicit MapItemPartCaption(MapItemView& view) : MapItemPart(kCode, view) {}

    bool MouseDown(ItemMouseEvent const& event) override;
};

// Drags a new link out of the note, from the bottom of the widget to the note it is released
// on.
class MapItemPartLinkWidget : public MapItemPart {
public:
    static constexpr KlxPartCode kCode = 19;

    explicit MapItemPartLinkWidget(MapItemView& view) : MapItemPart(kCode, view) {}

    MapLinkDrag* LinkTracker() const { return linkTracker_.get(); }
    bool MouseDown(ItemMouseEvent const& event) override;
    bool MouseDragged(ItemMouseEvent const& event) override;
    bool MouseUp(ItemMouseEvent const& event) override;

private:
    std::unique_ptr<MapLinkDrag> linkTracker_;
};

}  // namespace weft
