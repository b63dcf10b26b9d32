/*
 * Takes the place of a window's coordinator in command tests. Most overrides do nothing or return
 * null, while the tab, find and export requests, and the ratios set, are appended to public lists
 * in the order they arrive. A test runs a command and then compares those lists with what it
 * expects.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controllers/MapCoordinator.h"

namespace weft::test {

// Keeps what the commands ask of the window: tab and find requests, split ratios; stamps
// report to the progress bar the test gives.
class RecordingCoordinator : public MapCoordinator {
public:
    void setMapView(std::shared_ptr<KlxMap> const&) override {}
    void willChangeSelection() override {}
    void didChangeSelection() override {}
    void removeHoverView() override {}
    void hideHoverExpression() override {}
    void didSetParent(Node*) override {}
    void didSelectTextTabAtIndex(std::int64_t) override {}
    void needsBackdrop(bool) override {}
    void updateBackdrop(Node*) override {}
    void updateBackdrop(Node*, bool) override {}
    void tell(std::string const&) override {}
    void willDelete(Node const*) override {}
    void updateTabs() override {}
    void splitViewDidResize() override {}
    // This value is fixed: setSplitViewRatio only appends to ratios, so a command that sets a
    // ratio and reads it back still sees 0.5.
    double splitViewRatio() const override { return 0.5; }
    void showHints(bool) override {}
    void updateViewState(ViewState*) override {}
    void viewStateHasChanged(ViewState*) override {}
    void willRestoreViewState(ViewState&) override {}
    void useAttributeBrowser(bool) override {}
    void updateAttributeBrowser() override {}
    Node* attributeBrowserNodeAt(SPoint const&) const override { return nullptr; }
    void updateCurrentThumbnail() override {}
    void showErrors() override {}
    void dontTrackLink() override {}
    void addParkingSpace(KlxParkingSpaceView*) override {}
    void cancelOperation() override {}
    void becomeMap() override {}
    void becomeOutline() override {}
    void becomeChart() override {}
    void becomeAttributeBrowser() override {}
    void becomeTimeline() override {}
    void becomeTreemap() override {}
    void newTab() override { calls.push_back("newTab"); }
    void nextTab() override { calls.push_back("nextTab"); }
    void previousTab() override { calls.push_back("previousTab"); }
    void setSplitViewRatio(double ratio) override { ratios.push_back(ratio); }
    void performFindPanelAction() override { calls.push_back("find"); }
    // Hands out null until a test assigns progress. The pointer is not owned here, so the progress
    // object has to live through the command that uses it.
    StampProgress* progressBarView() override { return progress; }
    CorvelView* tabView() const override { return nullptr; }
    void willExport() override { calls.push_back("willExport"); }

    // Different kinds of request share this list, so their relative order can be checked. Ratios
    // go to their own list, which loses their order against these calls.
    std::vector<std::string> calls;
    std::vector<double> ratios;
    StampProgress* progress = nullptr;
};

}  // namespace weft::test
