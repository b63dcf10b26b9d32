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

// The commands the document answers itself.
constexpr std::array<std::string_view, 14> kOwn = {
    "undo:",         "redo:",           "performClose:",          "closeDocument:",
    "newWindow:",    "editSettings:",   "updateAgentsNow:",       "toggleAgentUpdates:",
    "saveDocument:", "saveDocumentAs:", "revertDocumentToSaved:", "inspect:",
    "stampInspector:", "quickstamp:"};

bool Listed(auto const& table, std::string_view selector) {
    return std::find(table.begin(), table.end(), selector) != table.end();
}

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
        if (selector == "performClose:") {
            performClose(*window);
            return true;
        }
    }
    return performDocumentCommand(selector, sender);
}

std::optional<bool> KlxDocumentCommands::validateMenuItem(MenuItem& item, KlxWindowController* window) const {
    if (window != nullptr) {
        if (std::optional<bool> answer = window->validateMenuItem(item)) return answer;
    }
    return validateDocumentItem(item);
}

bool KlxDocumentCommands::performDocumentCommand(std::string_view selector, CommandSender const* sender) {
    if (Listed(kPassedToWindow, selector)) {
        // Without a main window nothing happens.
        if (KlxWindowController* main = document_.windowController()) main->perform(selector, sender);
        return true;
    }
    if (!Listed(kOwn, selector) || document_.getHypertext() == nullptr) return false;
    auto const undo = document_.undoManager();
    if (selector == "undo:") {
        undo->Undo();
    } else if (selector == "redo:") {
        undo->Redo();
    } else if (selector == "performClose:") {
        if (KlxWindowController* main = document_.windowController()) performClose(*main);
    } else if (selector == "closeDocument:") {
        closeDocument();
    } else if (selector == "newWindow:") {
        newWindow();
    } else if (selector == "editSettings:") {
        if (KlxViewManager* manager = document_.viewManager()) manager->editSettings();
    } else if (selector == "updateAgentsNow:") {
        document_.background().updateAgentsNow();
    } else if (selector == "toggleAgentUpdates:") {
        document_.background().toggleAgentUpdates();
    } else if (selector == "inspect:") {
        InspectorController::sharedInspector()->inspectHypertext(document_.getHypertext());
    } else if (selector == "stampInspector:") {
        InspectorController::sharedInspector()->inspect("stamps", document_.getHypertext());
    } else if (selector == "quickstamp:") {
        InspectorController::sharedInspector()->inspect("quickstamp", document_.getHypertext());
    } else if (files_ == nullptr) {
        return true;
    } else if (selector == "saveDocument:") {
        files_->saveDocument(document_);
    } else if (selector == "saveDocumentAs:") {
        files_->saveDocumentAs(document_);
    } else if (selector == "revertDocumentToSaved:") {
        files_->revertDocumentToSaved(document_);
    }
    return true;
}

std::optional<bool> KlxDocumentCommands::validateDocumentItem(MenuItem& item) const {
    std::string_view const action = item.action;
    if (!Listed(kPassedToWindow, action) && !Listed(kOwn, action)) return std::nullopt;
    KlxDocument::MenuItemState state = document_.validateMenuItem(action, item.title);
    item.title = state.title;
    bool enabled = state.enabled;
    if (enabled && action == "undo:")
        item.title = UndoTitle("Undo", document_.undoManager()->UndoActionName());
    if (enabled && action == "redo:")
        item.title = UndoTitle("Redo", document_.undoManager()->RedoActionName());
    if (enabled && action == "toggleAgentUpdates:")
        item.checked = NodeSettings(document_.getHypertext()).AutomaticAgentUpdates();
    if (action == "saveDocument:" || action == "saveDocumentAs:") enabled = enabled && files_ != nullptr;
    if (action == "revertDocumentToSaved:")
        enabled =
            enabled && files_ != nullptr && !document_.fileURL().empty() && document_.isDocumentEdited();
    if (action == "newWindow:" || action == "editSettings:")
        enabled = enabled && document_.viewManager() != nullptr;
    item.enabled = enabled;
    return enabled;
}

void KlxDocumentCommands::performClose(KlxWindowController& window) {
    if (files_ != nullptr) return files_->performClose(window);
    if (KlxWindowController::Window* shown = window.window()) shown->performClose();
}

void KlxDocumentCommands::closeDocument() {
    // The windows close one after the other without animation.
    StAnimationDuration const immediate(0);
    // Each closing window leaves the document's list.
    std::vector<std::shared_ptr<KlxWindowController>> const windows = document_.windowControllers();
    for (auto const& window : windows) performClose(*window);
}

void KlxDocumentCommands::newWindow() {
    KlxViewManager* manager = document_.viewManager();
    if (manager == nullptr) return;
    std::shared_ptr<KlxWindowController> controller = manager->newWindowFor(nullptr);
    if (showWindow_) showWindow_(*controller);
}

}  // namespace weft
