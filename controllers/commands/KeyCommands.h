/*
 * Gathers the selectors that views send into compile-time constants, each taken from the kSelector
 * of the command class that answers it. A selector changed in its class is therefore followed
 * here, and a removed class stops the build. A wrong string typed by hand would show only at run
 * time, when KlxMapViewActions::actionFor finds no command and returns null. The list kAll is kept
 * by hand: a new constant must be added there too, or code going through the list will miss it.
 */
#pragma once

#include <array>
#include <string_view>

#include "controllers/commands/CreateCommands.h"
#include "controllers/commands/DeleteCommands.h"
#include "controllers/commands/ExpansionCommands.h"
#include "controllers/commands/KlxMapViewControllerSelectActions.h"
#include "controllers/commands/NavigationCommands.h"
#include "controllers/commands/OrderCommands.h"
#include "controllers/commands/PanelCommands.h"
#include "controllers/commands/ReadingCommands.h"
#include "controllers/commands/SettingCommands.h"

namespace weft {

// The commands a view's keys, clicks and in-place editors send, named by the classes that
// answer them, so that none can be misspelt.
struct KeyCommands {
    // A string_view owns no text; being constexpr, these can only refer to characters that last as
    // long as the program.
    static constexpr std::string_view kPreviousTab = KlxMapViewControllerPreviousTab::kSelector;
    static constexpr std::string_view kNextTab = KlxMapViewControllerNextTab::kSelector;
    static constexpr std::string_view kIndent = KlxMapViewControllerIndent::kSelector;
    static constexpr std::string_view kOutdent = KlxMapViewControllerOutdent::kSelector;
    static constexpr std::string_view kMoveToEnd = KlxMapViewControllerEndAction::kSelector;
    static constexpr std::string_view kMoveToStart = KlxMapViewControllerStartAction::kSelector;
    static constexpr std::string_view kExtendDown = KlxMapViewControllerSelectExtendDown::kSelector;
    static constexpr std::string_view kExtendUp = KlxMapViewControllerSelectExtendUp::kSelector;
    static constexpr std::string_view kMoveUp = KlxMapViewControllerMoveUpAction::kSelector;
    static constexpr std::string_view kMoveDown = KlxMapViewControllerMoveDownAction::kSelector;
    static constexpr std::string_view kNavigateForward = KlxMapViewControllerNavigateAction::kSelector;
    static constexpr std::string_view kEditName = KlxMapViewControllerEditName::kSelector;
    static constexpr std::string_view kDelete = KlxMapViewControllerDeleteAction::kSelector;
    // Kept apart from kDelete because its command does nothing while the view is using the
    // attribute browser.
    static constexpr std::string_view kDeleteForward = KlxMapViewControllerDeleteForwardAction::kSelector;
    static constexpr std::string_view kCreateNote = KlxMapViewControllerCreateNote::kSelector;
    static constexpr std::string_view kNextColumn = KlxMapViewControllerNextColumn::kSelector;
    static constexpr std::string_view kPreviousColumn = KlxMapViewControllerPreviousColumn::kSelector;
    static constexpr std::string_view kEditSummaryTable = KlxMapViewControllerEditSummaryTable::kSelector;
    static constexpr std::string_view kBrowseLinks = KlxMapViewControllerBrowseLinks::kSelector;
    static constexpr std::string_view kEditBackground = KlxMapViewControllerEditBackground::kSelector;
    // The command toggles, so sending this to an open note closes it; there is no separate
    // constant for collapsing.
    static constexpr std::string_view kExpand = KlxMapViewControllerExpand::kSelector;

    // Every one of them.
    static constexpr std::array kAll = {
        kPreviousTab, kNextTab,        kIndent,     kOutdent,    kMoveToEnd,       kMoveToStart,
        kExtendDown,  kExtendUp,       kMoveUp,     kMoveDown,   kNavigateForward, kEditName,
        kDelete,      kDeleteForward,  kCreateNote, kNextColumn, kPreviousColumn,  kEditSummaryTable,
        kBrowseLinks, kEditBackground, kExpand};
};

}  // namespace weft
