/*
 * Holds the menu bar as data: the menus, their groups of entries and, for each entry, what it is
 * called, what it runs and which keys reach it. The table is built once, on first use, and shared
 * read-only from then on. Two naming methods derive an entry's GTK action from its fields, so
 * action names are decided by the table. The selectors are the strings that command handlers such
 * as KlxDocumentCommands compare in full, so one changed here must be changed there as well.
 */
#include "app/menus/MenuTable.h"

namespace weft {

namespace {

using Kind = MenuEntry::Kind;
using Scope = MenuEntry::Scope;

// Entries are filled by position: title, selector, action name, shortcut, kind, scope and a last
// flag. Values left off at the end keep the defaults of MenuEntry, so a later one can be given
// only after all those before it: Close Document writes out its kind and scope to reach the flag,
// and toggles put two empty strings before their kind. The braces nest as menu, group, entry.
// Shortcuts are GTK accelerator strings, in which keys go by name, such as plus and comma, not by
// their signs.
std::vector<MenuDefinition> MakeMenus() {
    // clang-format off
    return {
        {"File", {
            {{"New", "newDocument:", "new", "<Control>n", Kind::kCommand, Scope::kApplication},
             {"Open…", "openDocument:", "open", "<Control>o", Kind::kCommand, Scope::kApplication}},
            {{"Close", "performClose:", "close", "<Control>w"},
             {"Close Document", "closeDocument:", "", "<Control><Shift>w", Kind::kCommand, Scope::kWindow, true},
             {"Save", "saveDocument:", "save", "<Control>s"},
             {"Save As…", "saveDocumentAs:", "saveAs", "<Control><Shift>s"},
             {"Revert to Saved", "revertDocumentToSaved:", "revert"}},
            {{"Add Export Template", "", "", "", Kind::kTemplates},
             {"Export Selected Note", "exportNote:"},
             {"Export as HTML…", "exportHTML:"},
             {"Export Outline…", "exportOutline:"},
             {"Export as RTF…", "exportDocumentRTF:"}},
            {{"Print…", "print:", "", "<Control>p"}},
            {{"Quit", "terminate:", "quit", "<Control>q", Kind::kCommand, Scope::kApplication}},
        }},
        {"Edit", {
            {{"Undo", "undo:", "", "<Control>z"},
             {"Redo", "redo:", "", "<Control><Shift>z"}},
            {{"Cut", "cut:", "", "<Control>x"},
             {"Copy", "copy:", "", "<Control>c"},
             {"Paste", "paste:", "", "<Control>v"},
             {"Copy as Image", "copyAsImage:"},
             {"Copy URL", "copyURL:"},
             {"Duplicate", "duplicate:", "", "<Control>d"},
             {"Delete", "delete:"}},
            {{"Select All", "selectAll:", "", "<Control>a"},
             {"Deselect All", "deselectAll:", "", "<Control><Shift>a"}},
            {{"Find…", "performFindPanelAction:", "", "<Control>f"}},
        }},
        {"Note", {
            {{"Create Note", "createNote:"},
             {"Create Child Note", "createChildNote:"},
             {"Create Agent", "createAgent:"},
             {"Create Alias", "createAlias:"},
             {"Create Separator", "createSeparator:"},
             {"Create Adornment", "createAdornment:"}},
            {{"Update Agents Now", "updateAgentsNow:"},
             {"Update Agents Automatically", "toggleAgentUpdates:", "", "", Kind::kToggle}},
            {{"Rename", "editName:"},
             {"Get Info", "getInfo:", "", "<Control>i"},
             {"Browse Links", "browseLinks:"},
             {"Open Text Window", "textWindow:"},
             {"Show Original", "showOriginal:"}},
            {{"Move Up", "moveNoteUp:"},
             {"Move Down", "moveNoteDown:"},
             {"Indent", "indentSelectedNotes:"},
             {"Outdent", "outdentSelectedNotes:"}},
            {{"Strike Through", "strikeThrough:"},
             {"Smart Quotes", "smartQuotes:", "", "", Kind::kToggle},
             {"Hide Key Attributes", "hideKeyAttributes:"}},
        }},
        {"Text", {
            {{"Red", "redText:"},
             {"Green", "greenText:"},
             {"Blue", "blueText:"},
             {"Gray", "grayText:"},
             {"Standard Color", "blackText:"}},
            {{"Yellow Highlight", "yellowHighlight:"},
             {"Red Highlight", "redHighlight:"},
             {"Blue Highlight", "blueHighlight:"},
             {"No Highlight", "noHighlight:"}},
            {{"Standard Size", "standardSize:"},
             {"Standard Font", "standardFont:"},
             {"Standard Margins", "standardMargins:"},
             {"Show Ruler", "toggleRuler:"}},
            {{"Insert Date", "insertShortDate:"},
             {"Insert Time", "insertShortTime:"},
             {"Insert Date and Time", "insertShortDateTime:"}},
            {{"Footnote as Child", "footnoteAsChild:"},
             {"Footnote as Sibling", "footnoteAsSibling:"}},
            {{"Link to Selected Text", "linkToSelection:"},
             {"Web Link…", "webLink:"},
             {"Park Selected Text", "toParkingSpace:"}},
            {{"Check Spelling While Typing", "toggleContinuousSpellChecking:", "", "", Kind::kToggle},
             {"Detect Links", "toggleAutomaticLinkDetection:", "", "", Kind::kToggle}},
        }},
        {"Arrange", {
            {{"Align Tops", "alignTops:"},
             {"Align Bottoms", "alignBottoms:"},
             {"Align Left Edges", "alignLefts:"},
             {"Align Right Edges", "alignRights:"},
             {"Align Horizontal Centers", "alignHorizontalCenters:"},
             {"Align Vertical Centers", "alignVerticalCenters:"}},
            {{"Distribute Horizontally", "distributeHorizontally:"},
             {"Distribute Vertically", "distributeVertically:"},
             {"Equal Widths", "equalWidths:"},
             {"Equal Heights", "equalHeights:"},
             {"Shrink to Fit", "shrinkToFit:"}},
            {{"Bring to Front", "moveToFront:"},
             {"Send to Back", "sendToBack:"},
             {"Clean Up", "cleanup:"},
             {"Use Guides", "useGuides:", "", "", Kind::kToggle}},
        }},
        {"View", {
            {{"Map", "becomeMap:"},
             {"Outline", "becomeOutline:"},
             {"Chart", "becomeChart:"},
             {"Attribute Browser", "becomeAttributeBrowser:"},
             {"Timeline", "becomeTimeline:"},
             {"Treemap", "becomeTreemap:"}},
            {{"Text Only", "textOnly:"},
             {"View Only", "viewOnly:"},
             {"Text and View", "textAndView:"}},
            {{"Zoom In", "magnify:", "", "<Control>plus"},
             {"Zoom Out", "shrink:", "", "<Control>minus"},
             {"Actual Size", "standardScale:", "", "<Control>0"}},
            {{"Expand", "expand:"},
             {"Collapse", "collapse:"},
             {"Expand All", "expandAll:"},
             {"Collapse All", "collapseAll:"},
             {"Use Columns", "useColumns:", "", "", Kind::kToggle},
             {"Use Checkboxes", "useCheckbox:", "", "", Kind::kToggle},
             {"Timeline Settings…", "changeSettings:"}},
            {{"Back", "navigateBack:", "", "<Alt>Left"},
             {"Forward", "navigateForward:", "", "<Alt>Right"},
             {"Cover Page", "coverPage:"}},
        }},
        {"Window", {
            {{"New Window", "newWindow:", "", "<Control><Shift>n"},
             {"New Tab", "newTab:", "", "<Control>t"},
             {"Next Tab", "nextTab:", "", "<Control>Page_Down"},
             {"Previous Tab", "previousTab:", "", "<Control>Page_Up"},
             {"Hide Tabs", "toggleCorvelBar:"}},
            {{"Document Settings…", "editSettings:", "", "<Control>comma"}},
            {{"Inspector", "inspect:"},
             {"Stamps", "stampInspector:"}},
        }},
        // Its items are the front document's stamps, which the menu bar shows as the document's
        // stamp valet lists them; these are the fixed items' actions.
        {"Stamps", {
            {{"Quickstamp", "quickstamp:", "", "<Control>2", Kind::kCommand, Scope::kWindow, true}},
        }},
        // The application answers it, with or without a document.
        {"Help", {
            {{"What's New in Weftwander", "whatsNew:", "", "", Kind::kCommand, Scope::kApplication}},
        }},
    };
    // clang-format on
}

}  // namespace

// An explicit name wins; otherwise the selector up to its first colon is used, since a GAction
// name may not hold a colon. Save has the name “save” and gives that, not “saveDocument”; Undo has
// none, so “undo:” gives “undo”. A selector without a colon would be taken whole, because find
// then returns npos and substr stops at the end. The templates entry has neither and gives an
// empty string. Names must differ within a scope, or two items would share one action.
std::string MenuEntry::actionName() const {
    if (!name.empty()) return std::string(name);
    return std::string(selector.substr(0, selector.find(':')));
}

// GTK finds an action by the prefix of its group: “app.” for the application's and “win.” for
// those of the window. Quit becomes “app.quit” and Save “win.save”. Whatever is not application
// scope gets the window prefix, so a further scope would need its own case here. The templates
// entry gives a bare “win.”, which names no action.
std::string MenuEntry::detailedAction() const {
    return (scope == Scope::kApplication ? "app." : "win.") + actionName();
}

// The first call builds the static, which C++ makes thread-safe, and later calls return the same
// vector. The reference stays good until static objects are destroyed at exit, so callers can keep
// pointers to entries, and const stops one caller from changing the table for the others.
std::vector<MenuDefinition> const& MenuBarMenus() {
    static std::vector<MenuDefinition> const menus = MakeMenus();
    return menus;
}

}  // namespace weft
