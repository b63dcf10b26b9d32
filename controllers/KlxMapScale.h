#pragma once

#include "controllers/KlxMapHelper.h"
#include "foundation/graphics/SPoint.h"
#include "views/map/MapParts.h"

namespace weft {

// Holds the view's zoom scale, view points per map unit, and carries out every change of it:
// an undoable change that keeps the point at the centre of the visible area (a map) or its
// top-left corner (other views) in place, and the quick zoom out to a quarter of the scale with
// its return. Main thread only.
class KlxMapScale : public KlxMapHelper, public MapScale {
public:
    static constexpr double kStandardScale = 32;

    explicit KlxMapScale(double scale = kStandardScale) { setScale(scale); }

    double scale() const { return scale_; }
    void setScale(double scale) override { scale_ = scale; }
    double mapScale() const override { return scale_; }
    bool zoomedOut() const { return zoomedOut_; }
    double savedScale() const { return savedScale_; }

    // Registers the old scale's return with the window's undo, whoever asks.
    void setMapScale(double scale) override;
    // Nothing while the view shows no container. Scales arrive in single precision.
    void changedScale(float scale);
    void changedScaleAnimate(float scale);
    bool zoomOut() override;
    bool zoomBack() override;

    // The map point at the reference point of the visible area; (0, 0) without a geometry.
    SPoint mapCenter() const;
    // Scrolls so that the map point comes to the reference point of the visible area.
    void updateScrollPosition(SPoint const& mapPoint) const;
    // Item views redraw at the new scale.
    void notifySubviews() const;

private:
    // The steps a change takes, animated or not, with the reference point taken before it.
    void applyScale(float scale, SPoint const& center);

    double scale_ = kStandardScale;
    bool zoomedOut_ = false;
    double savedScale_ = 0;
};

}  // namespace weft
