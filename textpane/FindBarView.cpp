/*
 * Shows and hides the find bar and starts searches from what its widgets hold. Opening it
 * refreshes the recent searches and the attribute menu from the map view, and finding hands a set
 * of options to a newly made finder. The view is held weakly, so each use locks it and does
 * without it when it is gone.
 */
#include "textpane/FindBarView.h"

#include <libintl.h>

#include "foundation/menus/SMenu.h"
#include "model/attributes/AttributeInfo.h"
#include "model/document/HypertextFacade.h"
#include "textpane/FindBarController.h"
#include "textpane/FindViewController.h"

namespace weft {

FindBarView::FindBarView(FindBarWidgets* widgets, std::weak_ptr<KlxLocatable> mapView, FinderMaker makeFinder)
    : widgets_(widgets),
      mapView_(std::move(mapView)),
      makeFinder_(std::move(makeFinder)),
      controller_(std::make_unique<FindBarController>(this, widgets)) {}

// Defined here because the unique pointer needs the full FindBarController type to destroy it, and
// the header only declares that class.
FindBarView::~FindBarView() = default;

bool FindBarView::toggleVisibility() {
    if (widgets_->isShown()) {
        widgets_->setShown(false);
        widgets_->restoreFocus();
        return false;
    }
    // Focus must be remembered before activate moves it to the search field, or hiding the bar
    // would have nothing useful to restore.
    widgets_->rememberFocus();
    updateRecentSearches();
    updateUserAttributeButton();
    widgets_->setShown(true);
    activate();
    return true;
}

void FindBarView::activate() {
    if (controller_) controller_->activate();
}

void FindBarView::find() {
    finder_ = makeFinder_ ? makeFinder_() : nullptr;
    auto view = mapView_.lock();
    // Stored before the finder starts, because optionsFor reads the recent searches back from the
    // view.
    if (view) view->setRecentSearches(widgets_->recentSearches());
    if (finder_) finder_->optionsFor(createOptions());
}

KlxFindOptions FindBarView::createOptions() const {
    KlxFindOptions options;
    options.findName = widgets_->findName();
    options.findText = widgets_->findText();
    options.findString = widgets_->searchText();
    // Searches from the bar start out ignoring case; the finder's own caseSensitive can change
    // that afterwards.
    options.caseSensitive = false;
    options.mapView = mapView_;
    return options;
}

void FindBarView::updateRecentSearches() {
    if (auto view = mapView_.lock()) widgets_->setRecentSearches(view->recentSearches());
}

void FindBarView::updateUserAttributeButton() {
    SMenu& menu = widgets_->userAttributeMenu();
    menu.Clear();
    // This title entry is added before the container is looked up, so the menu is not empty even
    // without a view.
    menu.Add(gettext("User Attributes"));
    auto view = mapView_.lock();
    Node* container = view ? view->parent() : nullptr;
    if (container == nullptr) return;
    // The attribute menu builder starts from an empty menu, so it fills one of its own.
    SMenu attributes;
    AttributeInfo(HypertextFacade(container).GetHypertext()).BuildAttributeMenu(attributes, "User");
    for (int i = 0; i < attributes.GetCount(); ++i) menu.AddAllowingDuplicates(attributes.GetString(i));
}

void FindBarView::closing() {
    // After this the controller is null, which is why activate tests it.
    controller_.reset();
}

}  // namespace weft
