#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "textpane/TextPaneController.h"
#include "views/map/MapParts.h"

namespace weft {

class TextPaneMap;

// A pane the text area shows beside the reading and text panes (the HTML source and preview
// panes): what the tabs forward to it while it is on screen.
class TextTabPane {
public:
    virtual ~TextTabPane() = default;
    virtual void updateFor(NodeVector const& notes) = 0;
    virtual void switchToTextPane() {}
    virtual void willClose() {}
};

// The tabs of the text area beside a view: tab 0 the reading pane, tab 1 the text pane, then
// the HTML panes. They route the view's requests to whichever pane is on screen (only the
// selected tab's pane lies in the window) and report tab changes back to the view.
// Main thread only; updates from any other thread are ignored.
class KlxTextTabs : public MapTextTabs, public MapTabView {
public:
    enum Tab : std::int64_t { kReading = 0, kText = 1, kHtml = 2, kPreview = 3 };

    // The notebook of the text area, as its shell supplies it.
    class TabView {
    public:
        virtual ~TabView() = default;
        virtual std::int64_t selectedIndex() const = 0;
        // Reports the selection back through didSelectTab.
        virtual void selectIndex(std::int64_t index) = 0;
        virtual void layout() = 0;
        virtual double width() const = 0;
    };

    KlxTextTabs(std::weak_ptr<TextPaneMap> map, std::shared_ptr<TabView> tabView,
                std::shared_ptr<TextPaneController> readingPane,
                std::shared_ptr<TextPaneController> textPane);
    ~KlxTextTabs() override;

    void setHtmlViewController(std::shared_ptr<TextTabPane> pane) { htmlViewController_ = std::move(pane); }
    void setPreviewController(std::shared_ptr<TextTabPane> pane) { previewController_ = std::move(pane); }
    std::shared_ptr<TextPaneController> const& weftwanderPaneController() const {
        return weftwanderPaneController_;
    }
    std::shared_ptr<TextPaneController> const& textPaneController() const { return textPaneController_; }

    // The view's requests.
    void selectTab(std::int64_t index) override;
    void splitViewDidResize() override;
    void flagsChanged(Modifiers const& held) override {}
    void updateFor(NodeVector const& notes) override;
    void highlightText(std::string const& text) override;
    void selectTextTab(std::int64_t index) override;
    void willChangeSelection() override;
    bool rulerIsVisible() const override;
    void toggleRuler() override;
    void storeOwedEdits() override;
    void willClose() override;
    std::shared_ptr<ErrorButton> errorButton() const override;
    double width() const override;

    // The tab view selected a tab.
    void didSelectTab(std::int64_t index);
    void switchToTextPane();
    bool isReading() const { return onScreen(kReading); }
    void linkToSelection();
    void attributesHaveChanged();
    void smartQuotesHaveChanged();
    MenuItemState validateMenuItem(std::string_view selector) const;
    // The menu's commands the tabs take while no pane has the keys (showing the ruler, linking
    // the selected text): false, or none, for the others, which go on to the window.
    bool tryToPerform(std::string_view selector);
    std::optional<MenuItemState> validateCommand(std::string_view selector) const;

private:
    bool onScreen(std::int64_t tab) const;

    std::shared_ptr<TextPaneController> weftwanderPaneController_;
    std::shared_ptr<TextPaneController> textPaneController_;
    std::shared_ptr<TextTabPane> htmlViewController_;
    std::shared_ptr<TextTabPane> previewController_;
    std::weak_ptr<TextPaneMap> mapView_;
    std::shared_ptr<TabView> tabView_;
};

}  // namespace weft
