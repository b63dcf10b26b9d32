#pragma once

#include <memory>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SRect.h"

namespace weft {

class DC;
class LayoutInfo;
class LayoutMap;
class MapDrawingPolicy;
class SShape;
class Shape;

// Draws one note of a map and knows where its title bar, title, body, badge and prototype tab
// lie. Short-lived: made for one drawing pass or one geometric question and then dropped.
// Main thread only.
class MapScribe {
public:
    // The scribe for the kind of note: agent, container, adornment or plain item; none for a
    // separator.
    static std::unique_ptr<MapScribe> Create(MapDrawingPolicy const* policy, LayoutInfo const* record,
                                             SRect const& rect, LayoutMap& layout, bool selected,
                                             bool keyWindow);
    // The same over the record's drawing rectangle, unselected, window not key.
    static std::unique_ptr<MapScribe> Create(MapDrawingPolicy const* policy, LayoutInfo const* record,
                                             LayoutMap& layout);

    MapScribe(MapDrawingPolicy const* policy, LayoutInfo const* record, SRect const& rect, LayoutMap& layout,
              bool selected, bool keyWindow);
    MapScribe(MapScribe const&) = delete;
    MapScribe& operator=(MapScribe const&) = delete;
    virtual ~MapScribe() = default;

    virtual void Draw();

    // Geometry, in the coordinates of the note's item view.
    virtual SRect TitleBarRect() const;
    virtual SRect BadgeRect() const;
    virtual SRect BodyRect() const;
    virtual SRect TitleRect() const;
    virtual SRect PrototypeRect() const;
    virtual double TitleBarHeight() const;
    virtual double Radius() const;
    virtual SRect DogEarRect() const;

    // Steps of a drawing pass, shared with the kinds of scribe.
    virtual double Opacity() const;
    virtual PColor TextColor() const;
    virtual double TextSize() const;

protected:
    virtual void DrawBody() {}
    virtual void DrawTitle() {}
    virtual void DoPlot() {}
    virtual void DrawAdditionalControls() {}
    // The geometric outline of a container or agent with the corner radius; none here.
    virtual std::unique_ptr<SShape> CreateShape(double radius) const;

    MapDrawingPolicy const* policy_;
    LayoutInfo const* record_;
    SRect frame_;
    SRect rect_;
    LayoutMap& layout_;
    bool selected_;
    bool keyWindow_;
    double scale_;
    DC* dc_;
};

}  // namespace weft
