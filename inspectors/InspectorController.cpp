/*
 * Drives seven panes and one window from three pieces of state: the bound document, the current
 * segment and shouldBeVisible_. Callers bind a document through forHypertext, pick a pane through
 * usePane or useInspector, and end in update, which shows or hides the window, refreshes the
 * labels and updates the current pane alone. While shouldBeVisible_ is false update does nothing,
 * so code that brings the inspector up has to set it first. NoHypertext takes the place of a null
 * document.
 */
#include "inspectors/InspectorController.h"

#include <vector>

#include "inspectors/ActionInspectorController.h"
#include "inspectors/AppearanceController.h"
#include "inspectors/InspectorDocumentController.h"
#include "inspectors/InspectorHTMLController.h"
#include "inspectors/InspectorPaneController.h"
#include "inspectors/InspectorQuickstampController.h"
#include "inspectors/InspectorWindow.h"
#include "inspectors/KlxInspectorController.h"
#include "inspectors/NameInspectorController.h"
#include "model/collections/SelectionPolicy.h"
#include "model/changes/ChangeBits.h"
#include "model/document/HypertextFacade.h"
#include "model/document/NoHypertext.h"
#include "model/nodes/NodeFacade.h"
#include "platform/MainQueue.h"
#include "views/framework/ChangeableView.h"

namespace weft {

namespace {

std::shared_ptr<InspectorController> gShared;

// Ties a segment to its keywords; a keyword's position in tabs is the tab number passed to
// selectTab.
struct TabKeywords {
    int segment;
    std::vector<char const*> tabs;
};

// The keywords of every pane's tabs, in the order they are compared.
std::vector<TabKeywords> const& Keywords() {
    static std::vector<TabKeywords> const keywords = {
        {InspectorController::kDocument, {"system", "user", "colors", "links", "stamps"}},
        {InspectorController::kProperties, {"prototype", "quickstamp", "info", "more"}},
        {InspectorController::kAppearance, {"interior", "border", "shadow", "bkgnd", "plot"}},
        {InspectorController::kText, {"title", "subtitle", "caption", "hover", "text"}},
        {InspectorController::kHTML, {"export", "markup", "style"}},
        {InspectorController::kAction, {"query", "action", "rule", "sort"}},
    };
    return keywords;
}

}  // namespace

InspectorController::InspectorController() : hypertext_(NoHypertext::Get()) {
    panes_[kStatistics] = std::make_unique<KlxInspectorController>();
    panes_[kDocument] = std::make_unique<InspectorDocumentController>();
    panes_[kProperties] = std::make_unique<InspectorQuickstampController>();
    panes_[kAppearance] = std::make_unique<AppearanceController>();
    panes_[kText] = std::make_unique<NameInspectorController>();
    panes_[kHTML] = std::make_unique<InspectorHTMLController>();
    panes_[kAction] = std::make_unique<ActionInspectorController>();
    // Each slot must be filled by now, since this loop and forHypertext dereference them all.
    for (auto& pane : panes_) pane->setInspector(this);
}

// Defined here because the unique_ptrs in panes_ need InspectorPaneController to be a complete
// type when they delete it.
InspectorController::~InspectorController() = default;

std::shared_ptr<InspectorController> InspectorController::sharedInspector() {
    if (!gShared) gShared = std::make_shared<InspectorController>();
    return gShared;
}

void InspectorController::useTestInspector(std::shared_ptr<InspectorController> inspector) {
    // After a null inspector, the next sharedInspector call makes a new one.
    gShared = std::move(inspector);
}

std::shared_ptr<Changeable> InspectorController::changeable() {
    // Made on demand rather than in the constructor, where weak_from_this would still be empty.
    if (!changeable_) changeable_ = std::make_shared<ChangeableView>(weak_from_this());
    return changeable_;
}

std::string InspectorController::segmentTooltip(int segment) {
    static std::array<char const*, kSegments> const tooltips = {"Statistics", "Document", "Properties",
                                                               "Appearance", "Text",     "HTML",
                                                               "Action"};
    return segment >= 0 && segment < kSegments ? tooltips[static_cast<std::size_t>(segment)] : "";
}

bool InspectorController::isKeyWindow() const {
    return window_ != nullptr && window_->isKey();
}

bool InspectorController::onScreen() const {
    return window_ != nullptr && window_->isOnScreen();
}

bool InspectorController::shows(InspectorPaneController const* pane) const {
    // Without a window the answer is yes only if there is no maker either; a window still to be
    // made means the pane is hidden.
    if (window_ == nullptr) return !makeWindow_;
    return onScreen() && &currentPane() == pane;
}

InspectorWindow* InspectorController::windowToShow() {
    if (window_ == nullptr && makeWindow_) {
        makeWindow_();
        // The maker is expected to call setWindow, but window_ is tested again in case it handed
        // nothing over.
        if (window_ != nullptr) window_->refresh();
    }
    return window_;
}

void InspectorController::inspect(std::string const& keyword, Hypertext* hypertext) {
    forHypertext(hypertext);
    if (!onScreen()) {
        cancelEditing();
        if (InspectorWindow* window = windowToShow()) window->orderFront();
        // Set even when no window came up, because the pane changes below go through update.
        shouldBeVisible_ = true;
    }
    // This keyword picks the pane only and leaves its tab as it was.
    if (keyword == "kelpforge") {
        usePane(kStatistics);
        return;
    }
    if (keyword == "kelpforge info" || keyword == "agents and rules") {
        useInspector(kStatistics, keyword == "kelpforge info" ? 0 : 1);
        return;
    }
    for (TabKeywords const& pane : Keywords())
        for (std::size_t tab = 0; tab < pane.tabs.size(); ++tab)
            if (keyword == pane.tabs[tab]) {
                // For example, "links" is the fourth keyword of kDocument, so it opens tab 3
                // there.
                useInspector(pane.segment, static_cast<int>(tab));
                // usePane updated the pane before selectTab ran, so it is updated again with the
                // new tab selected.
                update();
                return;
            }
    update();
}

void InspectorController::inspectHypertext(Hypertext* hypertext) {
    hypertext_ = hypertext != nullptr ? hypertext : NoHypertext::Get();
    if (onScreen()) {
        window_->orderOut();
        // With the flag down, the update at the end returns at once and does not bring the window
        // back.
        shouldBeVisible_ = false;
    } else {
        cancelEditing();
        forHypertext(hypertext);
        if (InspectorWindow* window = windowToShow()) window->orderFront();
        shouldBeVisible_ = true;
    }
    update();
}

void InspectorController::forHypertext(Hypertext* hypertext) {
    hypertext_ = hypertext != nullptr ? hypertext : NoHypertext::Get();
    for (auto& pane : panes_) {
        // Panes get hypertext_ rather than the argument, so a null argument reaches them as
        // NoHypertext. The pointer is set before didSetHypertext runs.
        pane->setHypertext(hypertext_);
        pane->didSetHypertext();
    }
    if (hypertext != nullptr) updateWindowTitle();
    if (window_ != nullptr) window_->refresh();
}

void InspectorController::cancelEditing() {
    if (window_ != nullptr) window_->endEditing();
}

void InspectorController::prepareToQuit() {
    // inspectHypertext works as a toggle, so the onScreen test is what makes this call hide the
    // window instead of showing it.
    if (shouldBeVisible_ && onScreen()) inspectHypertext(hypertext_);
}

void InspectorController::willClose() {
    shouldBeVisible_ = false;
    update();
}

void InspectorController::update() {
    if (!shouldBeVisible_) return;
    // Hides the window but leaves shouldBeVisible_ set, so the next update with a valid document
    // shows it again.
    if (!HypertextFacade(hypertext_).Valid()) {
        nameLabel_.clear();
        if (window_ != nullptr) {
            window_->orderOut();
            window_->refresh();
        }
        return;
    }
    if (!onScreen())
        if (InspectorWindow* window = windowToShow()) window->orderFront();
    updateNameLabel();
    updateWindowTitle();
    // Tested afresh, since there may be no window even after the attempt to show one.
    if (onScreen()) currentPane().update();
    if (window_ != nullptr) window_->refresh();
}

void InspectorController::usePane(int segment) {
    if (segment < 0 || segment >= kSegments) return;
    if (segment == kAppearance) cancelEditing();
    show(segment);
}

void InspectorController::useInspector(int segment, int tab) {
    usePane(segment);
    // usePane ignores a bad segment, and without this test selectTab would then change the tab of
    // the pane already shown.
    if (segment < 0 || segment >= kSegments) return;
    currentPane().selectTab(tab);
    if (window_ != nullptr) window_->refresh();
}

void InspectorController::show(int segment) {
    // Comes first because update and the title both read current_.
    current_ = segment;
    update();
    updateWindowTitle();
    if (window_ != nullptr) window_->refresh();
}

void InspectorController::updateWindowTitle() {
    if (!shouldBeVisible_) return;
    HypertextFacade const document(hypertext_);
    if (!document.Valid()) {
        title_ = "Inspector";
        return;
    }
    // With the Text pane current and a root displayed as "Novel", the title is "Text: Novel".
    title_ = segmentTooltip(current_) + ": " + NodeFacade(document.Root()).DisplayName();
}

void InspectorController::updateNameLabel() {
    HypertextFacade const document(hypertext_);
    // A pane without a name label shows the root's name at half opacity instead of the selection.
    if (!currentPane().hasNameLabel()) {
        nameLabel_ = NodeFacade(document.Root()).Name();
        nameLabelOpacity_ = 0.5;
        return;
    }
    NodeVector const selected = document.SelectedNodes();
    // One selected note gives its display name, three give "3 notes" and none gives "0 notes".
    nameLabel_ = selected.size() == 1 ? NodeFacade(selected.First()).DisplayName()
                                      : std::to_string(selected.size()) + " notes";
    nameLabelOpacity_ = 1;
}

// The current pane is asked first, and its yes settles the matter. The order of the later tests
// counts too: a change of selection or preferences wins over ChangedChildren, which in turn rules
// out ChangedInspector when both bits are set.
bool InspectorController::isLayoutNeededFor(Node const* note, std::uint64_t bits) {
    if (currentPane().isLayoutNeededFor(note, bits)) return true;
    if ((bits & ChangedSelection) != 0) {
        // Ending an edit reaches into the window, so off the main thread a selection change is
        // turned down before that.
        if (!platform::IsMainThread()) return false;
        if (HypertextFacade(hypertext_).Valid()) cancelEditing();
        return true;
    }
    if ((bits & ChangedPrefs) != 0) return true;
    if ((bits & ChangedChildren) != 0) return false;
    return note != nullptr && (bits & ChangedInspector) != 0 && hypertext_->Selection()->IsSelected(note);
}

void InspectorController::redraw() {
    if (window_ != nullptr) window_->refresh();
}

}  // namespace weft
