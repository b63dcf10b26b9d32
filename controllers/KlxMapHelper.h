#pragma once

#include <memory>

#include "foundation/graphics/SPoint.h"
#include "views/framework/MapViews.h"

namespace weft {

namespace platform {
class UndoManager;
}

class DrawingPolicy;
class Hypertext;
class KlxMap;
class LayoutPolicy;
class MapCommands;
class MapViewController;
class Node;
class NodeVector;
class ViewState;

// The base of the map view's helpers: each holds its view weakly and reads everything from
// it. The view's maker binds the helper once the view exists. Main thread only.
class KlxMapHelper : public LayoutHolder {
public:
    KlxMapHelper() = default;
    ~KlxMapHelper() override = default;
    KlxMapHelper(KlxMapHelper const&) = delete;
    KlxMapHelper& operator=(KlxMapHelper const&) = delete;

    void initForMap(std::weak_ptr<KlxMap> map) { mapView_ = std::move(map); }
    std::shared_ptr<KlxMap> mapView() const { return mapView_.lock(); }

    Node* parent() const;
    Hypertext* hypertext() const;
    MapViewController* viewController() const;
    std::shared_ptr<platform::UndoManager> undoManager() const;
    ViewState* viewState() const;
    MapCommands* commands() const;
    Hypertext* document() const;
    DrawingPolicy* drawingPolicy() const;
    LayoutPolicy* layoutPolicy() const;
    bool isOutline() const;
    LayoutInfo* infoFor(Node const* note) const;
    double mapScale() const;
    double scale() const { return mapScale(); }
    void setScale(double scale) const;
    // True once the view is gone, else the view's answer.
    bool documentHasBeenClosed() const;
    void updateTextAndLayoutImmediately() const;
    void viewStateHasChanged() const;
    void doLayoutAndRedraw() const;
    void redrawItems() const;
    void toggleExpand(Node* note) const;

    // LayoutHolder; without a view there are no records.
    LayoutInfo* InfoFor(Node const* note) override;
    LayoutInfo* InfoFor(Node const* note, bool canCreate) override;
    LayoutMap& GetLayout() override;

private:
    std::weak_ptr<KlxMap> mapView_;
};

}  // namespace weft
