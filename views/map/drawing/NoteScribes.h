#pragma once

#include "views/map/drawing/MapScribe.h"

namespace weft {

// The scribe of a plain note: its drawable shape with shine, its title inside a container.
class ItemScribe : public MapScribe {
public:
    using MapScribe::MapScribe;

    SRect TitleBarRect() const override;

protected:
    void DrawBody() override;
    void DrawTitle() override;
};

// The scribe of a note shown as a container: its outline filled by its map background, a
// title bar at the top and its children inside.
class ContainerScribe : public MapScribe {
public:
    using MapScribe::MapScribe;

    SRect TitleBarRect() const override;
    SRect PrototypeRect() const override;
    SRect DogEarRect() const override;

protected:
    void DrawBody() override;
    void DrawTitle() override;
    void DrawShine() override {}
    void DoPlot() override;
    std::unique_ptr<SShape> CreateShape(double radius) const override;
    // Paints the interior inside the outline, then the title bar.
    virtual void DrawFill(SShape const& outline, SRect const& rect);
};

// The scribe of an agent: a container whose title bar, with its badge, lies at the bottom.
class AgentScribe : public ContainerScribe {
public:
    using ContainerScribe::ContainerScribe;

    SRect TitleBarRect() const override;
    SRect TitleRect() const override;
    SRect BodyRect() const override;
    SRect BadgeRect() const override;
    SRect PrototypeRect() const override { return MapScribe::PrototypeRect(); }
    SRect DogEarRect() const override { return MapScribe::DogEarRect(); }

protected:
    void DrawTitle() override;
    std::unique_ptr<SShape> CreateShape(double radius) const override;
};

}  // namespace weft
