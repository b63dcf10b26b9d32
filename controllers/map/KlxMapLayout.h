#pragma once

#include <memory>

#include "views/map/MapParts.h"

namespace weft {

class KlxMap;
class LayoutPolicy;

// Runs the view's layout policy over the shown container, with or without animation, always
// on the main thread, and throws the view's records away when the view is emptied. The view's
// maker binds it to the view once the view exists. Main thread only, but for updateGeometry.
class KlxMapLayout : public MapLayoutDriver {
public:
    void initForMap(std::weak_ptr<KlxMap> map) { mapView_ = std::move(map); }

    LayoutPolicy* layoutPolicy() const;
    // The view's closing flag; true once the view is gone.
    bool closing() const;
    void resetLayout() override;
    // From another thread it waits for the layout on the main thread, at most a while.
    void updateGeometry() override;
    void updateLayout();
    void updateLayoutWithoutAnimation();
    void updateLayoutWithAnimation();
    bool cannotAnimate() const;

private:
    std::weak_ptr<KlxMap> mapView_;
};

}  // namespace weft
