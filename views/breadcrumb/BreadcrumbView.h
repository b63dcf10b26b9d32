#pragma once

#include <functional>
#include <memory>

#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"
#include "model/collections/NodeVector.h"

namespace weft {

class DC;
class Node;

// What the crumb bar asks of the view it follows.
class BreadcrumbHost {
public:
    virtual ~BreadcrumbHost() = default;
    // The container shown, or none.
    virtual Node* Parent() const = 0;
    virtual void SetParentSafely(Node* container) = 0;
    virtual void ScrollTo(Node* note) = 0;
    virtual void Select(Node* note, bool extend) = 0;
};

// The bar of crumbs above a view: one arrow-shaped crumb for each container from the root down
// to the one shown. Clicking a crumb shows that container with the note on the path selected.
// At the root the bar has no height. Geometry in the bar's coordinates, y growing downward.
// Main thread only.
class BreadcrumbView {
public:
    static constexpr double kShownHeight = 24;

    explicit BreadcrumbView(std::weak_ptr<BreadcrumbHost> host) : host_(std::move(host)) {}

    void SetBounds(SRect const& bounds) { bounds_ = bounds; }
    SRect Bounds() const { return bounds_; }
    // The height the bar is given.
    double heightConstant() const { return height_; }
    bool animate() const { return animate_; }
    void setAnimate(bool flag) { animate_ = flag; }
    int activeTab() const { return activeTab_; }
    NodeVector const& nodes() const { return nodes_; }
    // The widget that draws the bar asks to be told when it must draw again.
    void SetNeedsDisplayHandler(std::function<void()> handler) { needsDisplay_ = std::move(handler); }

    // Rebuilds the crumbs from the container the view shows; nothing when it shows none.
    void newParent();
    int tabs() const { return static_cast<int>(nodes_.size()); }
    SRect tabRect(int index) const;
    // The first crumb containing the point, or -1.
    int tabHitBy(SPoint const& point) const;

    void MouseDown(SPoint const& point);
    void MouseUp(SPoint const& point);
    void clicked(int index);

    void Draw(DC* dc) const;

private:
    void DrawTab(int index, DC* dc) const;
    void Redraw() const {
        if (needsDisplay_) needsDisplay_();
    }

    std::weak_ptr<BreadcrumbHost> host_;
    SRect bounds_;
    NodeVector nodes_;
    double height_ = 0;
    int activeTab_ = -1;
    bool animate_ = false;
    std::function<void()> needsDisplay_;
};

}  // namespace weft
