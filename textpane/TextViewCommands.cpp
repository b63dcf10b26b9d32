/*
 * Maps menu selectors to what a text view does with them. One table holds commands run on the view
 * itself, the other those passed to the pane's controller; listing, lookup, performing and
 * validating all read these two tables, so a command added to one is known to all four. Perform
 * and Validate apply the same rule to commands that edit: in a view that cannot be edited they are
 * recognised but have no effect.
 */
#include "textpane/TextViewCommands.h"

#include <algorithm>
#include <array>

#include "textpane/KlxTextView.h"

namespace weft {

namespace {

// A command the view performs itself.
struct OwnCommand {
    std::string_view selector;
    // A plain function pointer, so the table's lambdas must capture nothing; that also lets the
    // table be constexpr.
    void (*run)(KlxTextView& view);
    // It changes the text or its look: a view that cannot be edited (the reading view) takes
    // it and does nothing, so that no text change is posted and written back to its note.
    bool edits = true;
};

// Rows without a last value count as editing, so a command that should work in the reading view
// has to say false. The size must equal the number of rows: a larger one adds a row with an empty
// selector and a null run, which lookup would find and Selectors would list.
constexpr std::array<OwnCommand, 26> kOwn = {{
    {"redText:", [](KlxTextView& v) { v.changeTextColor(KlxTextView::kBrightRed); }},
    {"greenText:", [](KlxTextView& v) { v.changeTextColor(KlxTextView::kBrightGreen); }},
    {"blueText:", [](KlxTextView& v) { v.changeTextColor(KlxTextView::kBrightBlue); }},
    {"grayText:", [](KlxTextView& v) { v.changeTextColor(KlxTextView::kWarmGray); }},
    {"blackText:", [](KlxTextView& v) { v.blackText(); }},
    {"yellowHighlight:", [](KlxTextView& v) { v.changeHighlightColor(KlxTextView::kYellowHighlight); }},
    {"redHighlight:", [](KlxTextView& v) { v.changeHighlightColor(KlxTextView::kRedHighlight); }},
    {"blueHighlight:", [](KlxTextView& v) { v.changeHighlightColor(KlxTextView::kBlueHighlight); }},
    {"noHighlight:", [](KlxTextView& v) { v.changeHighlightColor(KlxTextView::kNoHighlight); }},
    {"strikeThrough:", [](KlxTextView& v) { v.strikeThrough(); }},
    {"indentSelectedNotes:", [](KlxTextView& v) { v.indentSelectedNotes(); }},
    {"outdentSelectedNotes:", [](KlxTextView& v) { v.outdentSelectedNotes(); }},
    {"standardSize:", [](KlxTextView& v) { v.standardSize(); }},
    {"standardFont:", [](KlxTextView& v) { v.standardFont(); }},
    {"standardMargins:", [](KlxTextView& v) { v.standardMargins(); }},
    {"magnify:", [](KlxTextView& v) { v.magnify(); }},
    {"shrink:", [](KlxTextView& v) { v.shrink(); }},
    {"insertShortDate:", [](KlxTextView& v) { v.insertShortDate(); }},
    {"insertShortTime:", [](KlxTextView& v) { v.insertShortTime(); }},
    {"insertShortDateTime:", [](KlxTextView& v) { v.insertShortDateTime(); }},
    {"footnoteAsChild:", [](KlxTextView& v) { v.footnoteAsChild(); }},
    {"footnoteAsSibling:", [](KlxTextView& v) { v.footnoteAsSibling(); }},
    {"toggleContinuousSpellChecking:", [](KlxTextView& v) { v.toggleContinuousSpellChecking(); }, false},
    {"toggleAutomaticLinkDetection:", [](KlxTextView& v) { v.toggleAutomaticLinkDetection(); }, false},
    {"navigateForward:", [](KlxTextView& v) { v.navigateForward(); }, false},
    {"navigateBack:", [](KlxTextView& v) { v.navigateBack(); }, false},
}};

// The pane's commands the view sends on unchanged to its controller.
constexpr std::array<std::string_view, 14> kHandedOn = {
    "getInfo:",        "webLink:",     "linkToSelection:",   "changeSettings:", "applyStamp:",
    "toParkingSpace:", "browseLinks:", "exportHTML:",        "exportOutline:",  "exportDocumentRTF:",
    "textWindow:",     "smartQuotes:", "hideKeyAttributes:", "toggleRuler:"};

// The pointer leads into the constant table, so it stays valid for the whole run; null means the
// view has no such command of its own.
OwnCommand const* OwnFor(std::string_view selector) {
    auto const found = std::find_if(kOwn.begin(), kOwn.end(), [selector](OwnCommand const& command) {
        return command.selector == selector;
    });
    return found != kOwn.end() ? &*found : nullptr;
}

bool HandsOn(std::string_view selector) {
    return std::find(kHandedOn.begin(), kHandedOn.end(), selector) != kHandedOn.end();
}

}  // namespace

std::vector<std::string_view> const& TextViewCommands::Selectors() {
    // Built once, on the first call, with the view's own commands before those handed on. The
    // views point at string literals, so the list can be kept and shared without copying the text.
    static std::vector<std::string_view> const selectors = [] {
        std::vector<std::string_view> all;
        for (OwnCommand const& command : kOwn) all.push_back(command.selector);
        all.insert(all.end(), kHandedOn.begin(), kHandedOn.end());
        return all;
    }();
    return selectors;
}

bool TextViewCommands::RespondsTo(std::string_view selector) {
    return OwnFor(selector) != nullptr || HandsOn(selector);
}

bool TextViewCommands::Perform(KlxTextView& view, TextPaneController& controller, std::string_view selector) {
    if (OwnCommand const* own = OwnFor(selector)) {
        // An editing command on a view that cannot be edited is skipped yet still reported as
        // taken, so the caller does not see it as unknown.
        if (view.isEditable() || !own->edits) own->run(view);
        return true;
    }
    // Past this test the selector is one of kHandedOn, so the last branch below does not pass
    // unknown names to forward.
    if (!HandsOn(selector)) return false;
    // Six commands have a controller method of their own; the rest, such as "applyStamp:" or
    // "exportHTML:", go to forward by name. A new entry in kHandedOn therefore works without a
    // branch here as long as forward can deal with it.
    if (selector == "getInfo:")
        controller.getInfo();
    else if (selector == "webLink:")
        controller.webLink();
    else if (selector == "linkToSelection:")
        controller.linkToSelection();
    else if (selector == "toParkingSpace:")
        controller.toParkingSpace();
    else if (selector == "smartQuotes:")
        controller.smartQuotes();
    else if (selector == "toggleRuler:")
        controller.toggleRuler();
    else
        controller.forward(selector);
    return true;
}

std::optional<MenuItemState> TextViewCommands::Validate(KlxTextView const& view, std::string_view selector) {
    OwnCommand const* own = OwnFor(selector);
    // No value means the command belongs to neither table, which differs from a known command that
    // is switched off, as on the next line.
    if (own == nullptr && !HandsOn(selector)) return std::nullopt;
    if (own != nullptr && own->edits && !view.isEditable()) return MenuItemState{false};
    // The view decides about every command that gets this far, handed-on ones included; for the
    // two toggles its check mark is then replaced by the setting as it stands.
    MenuItemState state = view.validateMenuItem(selector);
    // The standard check marks of the text view's own toggles.
    if (selector == "toggleContinuousSpellChecking:") state.checked = view.continuousSpellChecking();
    if (selector == "toggleAutomaticLinkDetection:") state.checked = view.automaticLinkDetection();
    return state;
}

}  // namespace weft
