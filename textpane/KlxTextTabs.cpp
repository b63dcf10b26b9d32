/*
 * Routes the view's requests to the pane of the selected tab. onScreen() is the gate for showing
 * notes, highlighting, resizing and switching: it needs both a matching tab index and a pane, so
 * the pointers used behind it are not null. Storing edits, closing and the ruler, link, attribute
 * and quote calls skip that gate and reach their panes even when another tab is selected. Tab
 * changes run the other way, from the tab view through didSelectTab() to the map, which is held
 * weakly.
 */
#include "textpane/KlxTextTabs.h"

#include "platform/MainQueue.h"
#include "textpane/TextPaneMap.h"

namespace weft {

namespace {

// The commands the tabs hand to the text pane.
bool TabsCommand(std::string_view selector) {
    // tryToPerform() treats whatever passes here and is not the ruler as linking, so a selector
    // added here needs its own branch there.
    return selector == "toggleRuler:" || selector == "linkToSelection:";
}

}  // namespace

KlxTextTabs::KlxTextTabs(std::weak_ptr<TextPaneMap> map, std::shared_ptr<TabView> tabView,
                         std::shared_ptr<TextPaneController> readingPane,
                         std::shared_ptr<TextPaneController> textPane)
    : weftwanderPaneController_(std::move(readingPane)),
      textPaneController_(std::move(textPane)),
      mapView_(std::move(map)),
      tabView_(std::move(tabView)) {}

KlxTextTabs::~KlxTextTabs() = default;

bool KlxTextTabs::onScreen(std::int64_t tab) const {
    // Without a tab view no tab counts as on screen.
    if (!tabView_ || tabView_->selectedIndex() != tab) return false;
    switch (tab) {
        case kReading:
            return weftwanderPaneController_ != nullptr;
        case kText:
            return textPaneController_ != nullptr;
        case kHtml:
            return htmlViewController_ != nullptr;
        case kPreview:
            return previewController_ != nullptr;
        default:
            return false;
    }
}

void KlxTextTabs::selectTab(std::int64_t index) {
    if (tabView_) tabView_->selectIndex(index);
}

void KlxTextTabs::splitViewDidResize() {
    if (onScreen(kText)) textPaneController_->splitViewDidResize();
    if (onScreen(kReading)) weftwanderPaneController_->splitViewDidResize();
}

void KlxTextTabs::updateFor(NodeVector const& notes) {
    if (!platform::IsMainThread()) return;
    if (onScreen(kText)) textPaneController_->updateFor(notes);
    if (onScreen(kReading)) weftwanderPaneController_->updateFor(notes);
    if (onScreen(kHtml)) htmlViewController_->updateFor(notes);
    if (onScreen(kPreview)) previewController_->updateFor(notes);
}

void KlxTextTabs::highlightText(std::string const& text) {
    if (!platform::IsMainThread()) return;
    if (onScreen(kText)) textPaneController_->highlightText(text);
    if (onScreen(kReading)) weftwanderPaneController_->highlightText(text);
}

void KlxTextTabs::selectTextTab(std::int64_t index) {
    // The tab is selected first because updateFor() and switchToTextPane() go by the selected
    // index. Both panes forget their note before updateFor(), so the one now shown reloads at
    // once. If the map is gone the update is skipped, but the switch still happens.
    if (tabView_) tabView_->selectIndex(index);
    // Both text panes reload when they are next shown.
    if (weftwanderPaneController_) weftwanderPaneController_->forgetNote();
    if (textPaneController_) textPaneController_->forgetNote();
    if (auto map = mapView_.lock()) updateFor(map->selectedNotes());
    switchToTextPane();
}

void KlxTextTabs::didSelectTab(std::int64_t index) {
    if (tabView_) tabView_->layout();
    // selectIndex() reports back here, so selections made in code reach the map too.
    if (auto map = mapView_.lock()) map->willSetTextTabPane(index);
}

void KlxTextTabs::willChangeSelection() {
    if (onScreen(kText)) textPaneController_->willChangeSelection();
    if (onScreen(kReading)) weftwanderPaneController_->willChangeSelection();
}

void KlxTextTabs::switchToTextPane() {
    if (onScreen(kText)) textPaneController_->switchToTextPane();
    if (onScreen(kReading)) weftwanderPaneController_->switchToTextPane();
    if (onScreen(kHtml)) htmlViewController_->switchToTextPane();
}

std::shared_ptr<ErrorButton> KlxTextTabs::errorButton() const {
    if (onScreen(kText)) return textPaneController_->errorButton();
    if (onScreen(kReading)) return weftwanderPaneController_->errorButton();
    return nullptr;
}

void KlxTextTabs::storeOwedEdits() {
    // Both panes are asked, shown or not: one that has left the screen may still owe an edit.
    if (textPaneController_) textPaneController_->storeOwedEdits();
    if (weftwanderPaneController_) weftwanderPaneController_->storeOwedEdits();
}

void KlxTextTabs::willClose() {
    if (previewController_) previewController_->willClose();
    if (textPaneController_) textPaneController_->willClose();
    if (weftwanderPaneController_) weftwanderPaneController_->willClose();
}

bool KlxTextTabs::rulerIsVisible() const {
    return textPaneController_ && textPaneController_->rulerIsVisible();
}

void KlxTextTabs::toggleRuler() {
    if (textPaneController_) textPaneController_->toggleRuler();
}

void KlxTextTabs::linkToSelection() {
    if (textPaneController_) textPaneController_->linkToSelection();
}

void KlxTextTabs::attributesHaveChanged() {
    if (textPaneController_) textPaneController_->attributesHaveChanged();
}

void KlxTextTabs::smartQuotesHaveChanged() {
    if (textPaneController_) textPaneController_->smartQuotesHaveChanged();
}

double KlxTextTabs::width() const {
    return tabView_ ? tabView_->width() : 0;
}

MenuItemState KlxTextTabs::validateMenuItem(std::string_view selector) const {
    if ((selector == "toggleRuler:" || selector == "linkToSelection:") && onScreen(kText))
        return textPaneController_->validateMenuItem(selector);
    return {};
}

bool KlxTextTabs::tryToPerform(std::string_view selector) {
    if (!TabsCommand(selector)) return false;
    if (selector == "toggleRuler:")
        toggleRuler();
    else
        linkToSelection();
    // The command counts as taken even without a text pane, so it does not go on to the window.
    return true;
}

std::optional<MenuItemState> KlxTextTabs::validateCommand(std::string_view selector) const {
    // None means the command is not the tabs' own; a default state means it is theirs but the text
    // tab is not on screen.
    if (!TabsCommand(selector)) return std::nullopt;
    return validateMenuItem(selector);
}

}  // namespace weft
