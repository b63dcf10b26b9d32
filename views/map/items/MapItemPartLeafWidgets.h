#pragma once

#include <string>

#include "foundation/graphics/SRect.h"
#include "views/map/items/MapItemPart.h"

namespace weft {

// The widgets of a leaf-shaped note, and the summary table widget, that show as pressed while
// the pointer is down on them.
class MapItemPartButton : public MapItemPart {
public:
    using MapItemPart::MapItemPart;

    // The widget's rectangle in the item view.
    virtual SRect ActiveRect() const = 0;
    bool MouseDown(ItemMouseEvent const& event) override;

protected:
    // Shows the widget pressed exactly while the pointer is on it.
    void TrackInside(ItemMouseEvent const& event);
    bool Inside(ItemMouseEvent const& event) const { return ActiveRect().HitBy(event.location); }
    // The item view's frame inset by half its margin: the note's body.
    SRect Body() const;
    // Shows the widget released.
    void Release();
};

// Toggles the leaf's direction on a release over it.
class MapItemPartLeafDirectionWidget : public MapItemPartButton {
public:
    static constexpr KlxPartCode kCode = 36;

    explicit MapItemPartLeafDirectionWidget(MapItemView& view) : MapItemPartButton(kCode, view) {}

    std::string const& Attribute() const { return attribute_; }
    SRect ActiveRect() const override;
    bool MouseDragged(ItemMouseEvent const& event) override;
    bool MouseUp(ItemMouseEvent const& event) override;

private:
    std::string attribute_ = "Direction";
};

// Drags the leaf's base and tip, from 0 to 1; one undoable "Reshape" a press.
class MapItemPartLeafShapeWidget : public MapItemPartButton {
public:
    static constexpr KlxPartCode kCode = 35;

    explicit MapItemPartLeafShapeWidget(MapItemView& view) : MapItemPartButton(kCode, view) {}

    bool HasPostedUndo() const { return hasPostedUndo_; }
    SRect ActiveRect() const override;
    bool MouseDragged(ItemMouseEvent const& event) override;
    bool MouseUp(ItemMouseEvent const& event) override;

private:
    bool hasPostedUndo_ = false;
};

// Drags the leaf's bend, from -1 at the body's top to 1 at its bottom; one undoable "Reshape" a
// press.
class MapItemPartLeafWidget : public MapItemPartButton {
public:
    static constexpr KlxPartCode kCode = 34;

    explicit MapItemPartLeafWidget(MapItemView& view) : MapItemPartButton(kCode, view) {}

    std::string const& Attribute() const { return attribute_; }
    bool HasPostedUndo() const { return hasPostedUndo_; }
    SRect ActiveRect() const override;
    bool MouseDragged(ItemMouseEvent const& event) override;
    bool MouseUp(ItemMouseEvent const& event) override;

private:
    std::string attribute_ = "LeafBend";
    bool hasPostedUndo_ = false;
};

// Opens the container's summary-table editor on a release over it.
class MapItemPartSummaryTableWidget : public MapItemPartButton {
public:
    static constexpr KlxPartCode kCode = 38;

    explicit MapItemPartSummaryTableWidget(MapItemView& view) : MapItemPartButton(kCode, view) {}

    SRect ActiveRect() const override;
    bool MouseDragged(ItemMouseEvent const& event) override;
    bool MouseUp(ItemMouseEvent const& event) override;
};

}  // namespace weft
