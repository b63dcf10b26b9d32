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
// Every drawing step runs in a saved drawing state, so nothing one step sets leaks into the
// next. A container or agent also draws the notes inside it, one level deep. Main thread only.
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

    // Geometry, in the coordinates of the note's item view. The title rectangle and the
    // container and agent title bars are also stored in the record, for the body text.
    virtual SRect TitleBarRect() const;
    virtual SRect BadgeRect() const;
    virtual SRect BodyRect() const;
    virtual SRect TitleRect() const;
    virtual SRect PrototypeRect() const;
    virtual double TitleBarHeight() const;
    virtual double Radius() const;
    virtual SRect DogEarRect() const;

    virtual double Opacity() const;
    virtual PColor TextColor() const;
    virtual double TextSize() const;
    // The "InteriorScale" of the container the record lies in; 1 outside one or when it is 0.
    virtual double InteriorScale(LayoutInfo const* record) const;

protected:
    // Steps of Draw().
    virtual void DrawNode();
    virtual void DoDrawNode();
    virtual void BodyOverlay();
    virtual void DrawControls();
    virtual void DrawDogEar();

    virtual void DrawBody() {}
    virtual void DrawTitle() {}
    virtual void DoDrawTitle();
    virtual void DoPlot() {}
    virtual void DrawAdditionalControls() {}
    virtual void DrawHandles();
    virtual void DrawLinkWidget();
    virtual void DrawBadge();
    virtual void DrawPrototypeTab();
    virtual void DrawPrototypeTabTitle(SRect const& tab);
    virtual void DrawPicture(LayoutInfo const* record, SRect const& rect, double scale, Shape* shape);
    virtual void DoDrawFill(SRect const& rect);
    virtual void DrawItemBody(SRect const& rect, bool noHistogram, double opacity);
    virtual void DrawTitleBar(SRect const& rect, double opacity, bool noHistogram);
    virtual void DrawPlot();
    virtual bool IsPlot() const;

    // Borders and shine.
    virtual void DrawBorder();
    virtual void DrawBorder(SShape const&) {}
    virtual void PrepareToDrawBorder();
    virtual void BorderDash();
    virtual PColor BorderColor() const;
    virtual double BorderWidth() const;
    virtual void BeveledBorder();
    virtual void DrawShine();
    virtual void DrawDragHighlight(SRect const& rect);

    // The interior of containers and agents.
    virtual void DrawInterior();
    virtual void ClipToInterior();
    virtual void InteriorShadow(SRect const& rect, double depth);
    virtual void DrawInteriorNode(LayoutInfo const* child, SRect const& rect);

    // The note's drawable shape over the drawing rectangle; never null.
    virtual std::unique_ptr<Shape> CreateShape() const;
    // The geometric outline of a container or agent with the corner radius; none here.
    virtual std::unique_ptr<SShape> CreateShape(double radius) const;

    // The record's caches (title rectangle, measured title) are written while drawing.
    LayoutInfo& Cache() const { return const_cast<LayoutInfo&>(*record_); }
    // Rectangular notes get a bevelled border and shine; other shapes their own outline.
    bool IsPlainShape() const;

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
