/*
 * Runs a search, lists its results in a popover or a torn-off window, and takes the map view to a
 * chosen note. The options and results live in a model that optionsFor creates, so it has to run
 * before the calls that search or pick a row. Tearing off makes a second controller on the same
 * model, so both work on one set of options and results. The view is also given the find string,
 * which is cleared again when the search ends.
 */
#include "textpane/FindViewController.h"

#include <libintl.h>

#include "model/document/HypertextFacade.h"
#include "views/framework/ChangeableView.h"

namespace weft {

namespace {
constexpr std::uint64_t kNoteChanged = 0x1;
constexpr std::uint64_t kContentChanged = 0x4;
constexpr std::uint64_t kNoteDeleted = 0x40;
}  // namespace

FindViewController::FindViewController(FindViewWidgets* widgets, DetachedMaker maker)
    : widgets_(widgets), maker_(std::move(maker)) {}

FindViewController::~FindViewController() {
    // The view keeps the find string it was given, so it is emptied before the controller goes.
    clearFindString();
}

void FindViewController::clearFindString() const {
    if (model_)
        if (auto shown = view()) shown->setFindString({});
}

void FindViewController::optionsFor(KlxFindOptions const& options) {
    if (!model_) model_ = std::make_shared<FindViewModel>();
    model_->findOptions() = options;
    widgets_->setSearchText(options.findString);
    if (auto shown = view()) widgets_->setRecentSearches(shown->recentSearches());
    widgets_->setCaseSensitive(options.caseSensitive);
    findAgain();
    // A popover already up has just had its table reloaded and needs no more. One that is not up
    // opens only when there are results.
    if (widgets_->popoverIsShown()) return;
    if (!model_->hasResults()) return;
    widgets_->showPopover();
}

void FindViewController::findAgain() {
    model_->search();
    widgets_->reloadTable();
}

void FindViewController::search(std::string const& text) {
    model_->findOptions().findString = text;
    if (auto shown = view()) shown->setFindString(text);
    findAgain();
    // Read from the widgets after the search and stored in the view, where optionsFor and
    // willTearOff pick the list up.
    if (auto shown = view()) shown->setRecentSearches(widgets_->recentSearches());
}

void FindViewController::caseSensitive(bool on) {
    model_->findOptions().caseSensitive = on;
    findAgain();
}

void FindViewController::chooseRow(std::int64_t row) {
    if (row < 0) return;
    auto shown = view();
    Node* note = model_->resultAtRow(row);
    if (!shown || note == nullptr) return;
    shown->setFindString(model_->findOptions().findString);
    shown->locate(note);
    // The table takes the focus last, after the view has located the note, so the keyboard stays
    // with the results.
    widgets_->focusTable();
}

void FindViewController::locate() {
    std::int64_t const row = widgets_->clickedRow();
    auto shown = view();
    Node* note = row < 0 ? nullptr : model_->resultAtRow(row);
    if (!shown || note == nullptr) return;
    shown->setFindString(model_->findOptions().findString);
    // A note the view cannot locate as it stands is reached by focusing on its parent first.
    // chooseRow leaves out this step and keeps the view's current focus.
    if (!shown->canLocate(note)) shown->focusOnParentOf(note);
    shown->locate(note);
}

std::int64_t FindViewController::menuRow() const {
    // The clicked row wins over the selected one: clicked 5 and selected 3 gives 5, while clicked
    // -1 gives 3.
    std::int64_t const clicked = widgets_->clickedRow();
    return clicked >= 0 ? clicked : widgets_->selectedRow();
}

std::vector<std::string> FindViewController::menuItems() const {
    std::int64_t const row = menuRow();
    if (row < 0 || model_->resultAtRow(row) == nullptr) return {};
    return {gettext("Text Window")};
}

void FindViewController::textWindow() {
    std::int64_t const row = menuRow();
    Node* note = row < 0 ? nullptr : model_->resultAtRow(row);
    if (auto shown = view(); shown && note) shown->openTextWindow(note);
}

bool FindViewController::keyDown(char32_t key) {
    if (key != U'\r' && key != U'\x1b') return false;
    widgets_->closePopover();
    return true;
}

std::string FindViewController::windowTitle() const {
    std::string title = gettext("%@: Find");
    // The mark is two characters long, and a document named Notes gives "Notes: Find". A
    // translation without the mark is used unchanged.
    if (auto at = title.find("%@"); at != std::string::npos)
        title.replace(at, 2, HypertextFacade(model_->hypertext()).DocumentName());
    return title;
}

void FindViewController::willTearOff() {
    if (!maker_) return;
    // The copy starts with null widgets, and the maker must supply them before it returns a
    // window, since the lines below use them. It gets no maker of its own, so its own willTearOff
    // returns at once.
    detached_ = std::make_shared<FindViewController>(nullptr);
    detached_->model_ = model_;
    detached_->original_ = this;
    detachedWindow_ = maker_(*detached_);
    if (!detachedWindow_) return;
    detached_->widgets_->setSearchText(model_->findOptions().findString);
    if (auto shown = view()) detached_->widgets_->setRecentSearches(shown->recentSearches());
    // The shared model already holds the results, so the table is filled without a new search.
    detached_->widgets_->reloadTable();
    detachedWindow_->setTitle(windowTitle());
    detachedWindow_->setChangeable(std::make_shared<ChangeableView>(detached_));
}

void FindViewController::popoverDidCloseNotice() {
    // While a torn-off window exists the search goes on there, so closing the popover must not
    // clear the view's find string.
    if (detachedWindow_) return;
    clearFindString();
}

void FindViewController::windowWillCloseNotice(ChangeableWindow* window) {
    clearFindString();
    // Searches made in the torn-off window are in its own widgets, so its list is the one saved to
    // the view.
    if (window == detachedWindow_.get() && detached_)
        if (auto shown = view()) shown->setRecentSearches(detached_->widgets_->recentSearches());
}

bool FindViewController::isLayoutNeededFor(Node const*, std::uint64_t bits) {
    // One matching bit is enough: 0x5 answers true, while 0x2 alone answers false.
    return (bits & (kNoteChanged | kContentChanged | kNoteDeleted)) != 0;
}

void FindViewController::willDelete(Node const* note) {
    // The detached copy hears the changes; the window belongs to the original.
    if (note == model_->parent()) {
        // A controller that was not torn off has no original and uses its own window, which is
        // null if none was made.
        if (ChangeableWindow* window = original_ ? original_->detachedWindow() : detachedWindow())
            window->close();
        return;
    }
    findAgain();
}

}  // namespace weft
