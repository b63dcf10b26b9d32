/*
 * Answers menu commands for a document and decides whether their items are enabled. A command goes
 * first to the window it was chosen in, if there is one, then to the document, which either passes
 * it to its main window controller or looks it up in a table of its own commands. Validation takes
 * the same route. File commands and closing go through files_, which may be null, and the window
 * shower may be empty; both are checked where they are used.
 */
#include "app/menus/KlxDocumentCommands.h"

#include <libintl.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/document/KlxDocument.h"
#include "app/menus/FileCommands.h"
#include "app/windows/KlxViewManager.h"
#include "app/windows/KlxWindowController.h"
#include "formats/settings/NodeSettings.h"
#include "foundation/menus/Menu.h"
#include "inspectors/InspectorController.h"
#include "platform/UndoManager.h"
#include "views/framework/AnimationContext.h"

namespace weft {

namespace {

// The view commands the document hands to its main window controller.
constexpr std::array<std::string_view, 18> kPassedToWindow = {"textOnly:",
                                                              "viewOnly:",
                                                              "textAndView:",
                                                              "becomeMap:",
                                                              "becomeOutline:",
                                                              "becomeChart:",
                                                              "becomeAttributeBrowser:",
                                                              "becomeTimeline:",
                                                              "expand:",
                                                              "expandAll:",
                                                              "collapse:",
                                                              "collapseAll:",
                                                              "newTab:",
                                                              "useColumns:",
                                                              "useCheckbox:",
                                                              "hideKeyAttributes:",
                                                              "roadmap:",
                                                              "navigateForward:"};

// The selector must match an entry in full, colon included: “expand:” is found, “expand” is not.
bool Listed(auto const& table, std::string_view selector) {
    return std::find(table.begin(), table.end(), selector) != table.end();
}

// Named because the table of own commands and another method both use them; selectors that appear
// in the table alone are spelled out there.
constexpr std::string_view kUndo = "undo:";
constexpr std::string_view kRedo = "redo:";
constexpr std::string_view kPerformClose = "performClose:";
constexpr std::string_view kSave = "saveDocument:";
constexpr std::string_view kSaveAs = "saveDocumentAs:";
constexpr std::string_view kRevert = "revertDocumentToSaved:";
constexpr std::string_view kNewWindow = "newWindow:";
constexpr std::string_view kEditSettings = "editSettings:";
constexpr std::string_view kToggleAgentUpdates = "toggleAgentUpdates:";

// "Undo Move", or plain "Undo" for an entry without a name.
std::string UndoTitle(char const* verb, std::string const& name) {
    std::string title = gettext(verb);
    if (!name.empty()) title += " " + name;
    return title;
}

}  // namespace

KlxDocumentCommands::KlxDocumentCommands(KlxDocument& document, WindowShower showWindow)
    : document_(document), showWindow_(std::move(showWindow)) {}

bool KlxDocumentCommands::perform(std::string_view selector, KlxWindowController* window,
                                  CommandSender const* sender) {
    if (window != nullptr) {
        if (window->perform(selector, sender)) return true;
        // Closes the window the command came from, before the document's own entry could close the
        // main window instead. This path also works while the document has no hypertext, where
        // performDocumentCommand would refuse.
        if (selector == kPerformClose) {
            performClose(*window);
            return true;
        }
    }
    return performDocumentCommand(selector, sender);
}

std::optional<bool> KlxDocumentCommands::validateMenuItem(MenuItem& item, KlxWindowController* window) const {
    if (window != nullptr) {
        // An answer of false still ends the search; an empty optional is what lets the document be
        // asked.
        if (std::optional<bool> answer = window->validateMenuItem(item)) return answer;
    }
    return validateDocumentItem(item);
}

bool KlxDocumentCommands::performDocumentCommand(std::string_view selector, CommandSender const* sender) {
    if (Listed(kPassedToWindow, selector)) {
        // Without a main window nothing happens.
        if (KlxWindowController* main = document_.windowController()) main->perform(selector, sender);
        // True even when there was no main window or it did not act, so the command counts as
        // handled.
        return true;
    }
    Own const* own = findOwn(selector);
    // Without a hypertext none of the document's own commands run, so the entries below can use it
    // unchecked. The result is then false, as for an unknown selector.
    if (own == nullptr || document_.getHypertext() == nullptr) return false;
    own->run(*this);
    return true;
}

// Without file commands the file items do nothing.
KlxDocumentCommands::Own const KlxDocumentCommands::kOwn[] = {
    {kUndo, [](KlxDocumentCommands& self) { self.document_.undoManager()->Undo(); }},
    {kRedo, [](KlxDocumentCommands& self) { self.document_.undoManager()->Redo(); }},
    {kPerformClose,
     [](KlxDocumentCommands& self) {
         if (KlxWindowController* main = self.document_.windowController()) self.performClose(*main);
     }},
    {"closeDocument:", [](KlxDocumentCommands& self) { self.closeDocument(); }},
    {kNewWindow, [](KlxDocumentCommands& self) { self.newWindow(); }},
    {kEditSettings,
     [](KlxDocumentCommands& self) {
         if (KlxViewManager* manager = self.document_.viewManager()) manager->editSettings();
     }},
    {"updateAgentsNow:", [](KlxDocumentCommands& self) { self.document_.background().updateAgentsNow(); }},
    {kToggleAgentUpdates,
     [](KlxDocumentCommands& self) { self.document_.background().toggleAgentUpdates(); }},
    {"inspect:",
     [](KlxDocumentCommands& self) {
         InspectorController::sharedInspector()->inspectHypertext(self.document_.getHypertext());
     }},
    {"stampInspector:",
     [](KlxDocumentCommands& self) {
         InspectorController::sharedInspector()->inspect("stamps", self.document_.getHypertext());
     }},
    {"quickstamp:",
     [](KlxDocumentCommands& self) {
         InspectorController::sharedInspector()->inspect("quickstamp", self.document_.getHypertext());
     }},
    {kSave,
     [](KlxDocumentCommands& self) {
         if (self.files_ != nullptr) self.files_->saveDocument(self.document_);
     }},
    {kSaveAs,
     [](KlxDocumentCommands& self) {
         if (self.files_ != nullptr) self.files_->saveDocumentAs(self.document_);
     }},
    {kRevert,
     [](KlxDocumentCommands& self) {
         if (self.files_ != nullptr) self.files_->revertDocumentToSaved(self.document_);
     }},
};

KlxDocumentCommands::Own const* KlxDocumentCommands::findOwn(std::string_view selector) {
    auto const found = std::find_if(std::begin(kOwn), std::end(kOwn),
                                    [selector](Own const& own) { return own.selector == selector; });
    return found != std::end(kOwn) ? found : nullptr;
}

std::optional<bool> KlxDocumentCommands::validateDocumentItem(MenuItem& item) const {
    std::string_view const action = item.action;
    // An empty optional says that the document does not know the action, which differs from false,
    // a known item that is disabled.
    if (!Listed(kPassedToWindow, action) && findOwn(action) == nullptr) return std::nullopt;
    // The document's state is the starting point; the checks after it can turn enabled off but
    // never on.
    KlxDocument::MenuItemState state = document_.validateMenuItem(action, item.title);
    item.title = state.title;
    bool enabled = state.enabled;
    if (enabled && action == kUndo) item.title = UndoTitle("Undo", document_.undoManager()->UndoActionName());
    if (enabled && action == kRedo) item.title = UndoTitle("Redo", document_.undoManager()->RedoActionName());
    // The check mark follows the document's setting, read through its hypertext; a disabled item
    // keeps the mark it had.
    if (enabled && action == kToggleAgentUpdates)
        item.checked = NodeSettings(document_.getHypertext()).AutomaticAgentUpdates();
    if (action == kSave || action == kSaveAs) enabled = enabled && files_ != nullptr;
    // Reverting needs a file to go back to and changes to discard, so a document with an empty
    // URL, or one without edits, leaves the item disabled.
    if (action == kRevert)
        enabled =
            enabled && files_ != nullptr && !document_.fileURL().empty() && document_.isDocumentEdited();
    // Both commands do nothing without a view manager, so their items are disabled then.
    if (action == kNewWindow || action == kEditSettings)
        enabled = enabled && document_.viewManager() != nullptr;
    item.enabled = enabled;
    return enabled;
}

// With file commands set, the close may finish later or not at all, since they can ask to save.
// Without them the window closes directly, and a controller that has no window is passed over.
void KlxDocumentCommands::performClose(KlxWindowController& window) {
    if (files_ != nullptr) return files_->performClose(window);
    if (KlxWindowController::Window* shown = window.window()) shown->performClose();
}

void KlxDocumentCommands::closeDocument() {
    // The windows close one after the other without animation.
    StAnimationDuration const immediate(0);
    // Each closing window leaves the document's list.
    std::vector<std::shared_ptr<KlxWindowController>> const windows = document_.windowControllers();
    // The loop runs over a copy, as the document's own list can shrink under it; the copied shared
    // pointers also keep each controller alive during its own close.
    for (auto const& window : windows) performClose(*window);
}

void KlxDocumentCommands::newWindow() {
    KlxViewManager* manager = document_.viewManager();
    if (manager == nullptr) return;
    std::shared_ptr<KlxWindowController> controller = manager->newWindowFor(nullptr);
    // Making the window and showing it are separate steps: without a shower the controller is
    // made, but nothing is shown from here.
    if (showWindow_) showWindow_(*controller);
}

}  // namespace weft
