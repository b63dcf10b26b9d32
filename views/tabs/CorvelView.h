#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "formats/document/VeskaRequests.h"
#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"

namespace weft {

class CorvelTab;
class Hypertext;
class Node;
class TabStripHost;
class ViewState;

// The strip of view tabs above a window's view: lays its tabs out in equal slots, selects,
// cycles, adds, closes (undoably), puts back and reorders them, collapses to a thin band, and
// stores its tabs as document elements. The list order is the left-to-right order and the
// order stored. Geometry is in the strip's coordinates, y growing downward. Main thread only.
class CorvelView : public std::enable_shared_from_this<CorvelView> {
public:
    static constexpr double kTabOverlap = 10;
    static constexpr double kMargin = 32 + kTabOverlap / 2;
    static constexpr double kShownHeight = 28;
    static constexpr double kHiddenHeight = 5;

    static std::shared_ptr<CorvelView> Make(std::weak_ptr<TabStripHost> host);
    CorvelView(CorvelView const&) = delete;
    CorvelView& operator=(CorvelView const&) = delete;

    // The strip's size; a change of width lays the tabs out again, a change of height alone
    // does nothing. Answers whether the tabs were laid out.
    bool SetSize(double width, double height);
    double Width() const { return width_; }
    double Height() const { return height_; }

    std::vector<std::shared_ptr<CorvelTab>> const& tabs() const { return tabs_; }
    int tabCount() const { return static_cast<int>(tabs_.size()); }
    CorvelTab* tab(int index) const;
    // The first marked tab, else the last tab, else none.
    CorvelTab* selectedTab() const;
    int selectedTabIndex() const { return IndexOf(selectedTab()); }
    bool hasTab(CorvelTab const* tab) const { return IndexOf(tab) >= 0; }
    // The tabs from front to back.
    std::vector<CorvelTab*> const& stacking() const { return stack_; }
    // The tab that takes a click at a point of the strip.
    CorvelTab* TabAt(SPoint const& point) const;

    void selectTab(CorvelTab* tab);
    void clicked(CorvelTab* tab);
    void nextTab();
    void previousTab();
    void selectAnotherTab(CorvelTab* tab);
    bool openTab(std::string const& viewType, Node const* container);
    void updateMapWith(ViewState const& state);
    void updateViewState(ViewState const& state);
    void initialTabs(ViewState const& state);
    void newTab();
    CorvelTab* newTabForViewState(ViewState const& state, int expected);
    void insertTab(std::shared_ptr<CorvelTab> const& tab);
    void close(CorvelTab* tab);
    void doClose(CorvelTab* tab);
    void removeAllTabs();
    void dragging(CorvelTab* tab);

    double tabWidth() const { return tabWidth(tabCount()); }
    double tabWidth(int count) const;
    SRect tabFrame(int index, int count) const;
    SRect frameForTabAtIndex(int index) const;
    SRect frameForTab(CorvelTab const* tab) const;
    void setTabWidth(int count);
    void orderTabs();
    void BringToFront(CorvelTab* tab);

    void show();
    void hide();
    bool isHidden() const { return heightConstant_ < 10; }
    double heightConstant() const { return heightConstant_; }
    void PointerEntered();
    void PointerLeft();
    bool shouldBeHidden() const { return shouldBeHidden_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool flag) { enabled_ = flag; }
    double leftMargin() const { return leftMargin_; }
    void setLeftMargin(double margin) { leftMargin_ = margin; }
    double rightMargin() const { return rightMargin_; }
    void setRightMargin(double margin) { rightMargin_ = margin; }

    SPoint currentScrollPosition() const;
    void newWindowFor(ViewState const& state);
    void EditSettings(CorvelTab& tab);
    Hypertext* hypertext() const;
    void willDelete(Node* note);
    void willClose();
    void redrawTabs();
    // The widget that draws the strip asks to be told when its tabs, their places or the
    // strip's height have changed.
    void SetNeedsDisplayHandler(std::function<void()> handler) { needsDisplay_ = std::move(handler); }
    void setNeedsDisplay() const {
        if (needsDisplay_) needsDisplay_();
    }

    std::vector<TabRequest> toXML() const;
    void tabFromXML(std::vector<TabRequest> const& elements);

private:
    explicit CorvelView(std::weak_ptr<TabStripHost> host);
    int IndexOf(CorvelTab const* tab) const;
    std::shared_ptr<CorvelTab> MakeTab(SRect const& slot, ViewState const* state);
    void RegisterTabUndo(std::shared_ptr<CorvelTab> const& tab, char const* name);

    std::weak_ptr<TabStripHost> host_;
    std::vector<std::shared_ptr<CorvelTab>> tabs_;
    std::vector<CorvelTab*> stack_;
    double width_ = 0;
    double height_ = kShownHeight;
    double heightConstant_ = kShownHeight;
    bool enabled_ = true;
    bool shouldBeHidden_ = false;
    double leftMargin_ = kMargin;
    double rightMargin_ = kMargin;
    std::function<void()> needsDisplay_;
};

}  // namespace weft
