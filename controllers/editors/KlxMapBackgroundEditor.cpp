/*
 * Connects the map background controls to a container's attributes. forIn() takes the container,
 * undo history and repaint callback, and prepares one set of colour menus for each of the two
 * colours. A change then goes through postAttributeAction(), which registers undo and writes,
 * after which the backdrop is repainted and update() reads the attributes back into the controls.
 * update() itself never writes to the container.
 */
#include "controllers/editors/KlxMapBackgroundEditor.h"

#include "actions/undo/UndoableAttributeBundle.h"
#include "controllers/editors/EditorPopover.h"
#include "foundation/menus/PopupButton.h"
#include "foundation/menus/SMenu.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/ChangeableSettings.h"
#include "model/collections/NodeVector.h"
#include "model/document/Hypertext.h"
#include "model/nodes/NodeFacade.h"
#include "platform/UndoManager.h"
#include "views/controls/FillMenu.h"
#include "views/controls/PatternMenu.h"

namespace weft {

namespace {

constexpr char const* kColor = "MapBackgroundColor";
constexpr char const* kColor2 = "MapBackgroundColor2";
constexpr char const* kPattern = "MapBackgroundPattern";
constexpr char const* kFill = "MapBackgroundFill";
constexpr char const* kFillOpacity = "MapBackgroundFillOpacity";

}  // namespace

KlxMapBackgroundEditor::KlxMapBackgroundEditor(EditorPopover& popover) : popover_(popover) {
    // The buttons must exist before the pattern menu is built into one here and before forIn()
    // hands four of them to the colour menus.
    for (auto* button : {&controls_.colorButton, &controls_.colorModButton, &controls_.color2Button,
                         &controls_.color2ModButton, &controls_.patternButton, &controls_.fillButton})
        *button = std::make_shared<PopupButton>();
    PatternMenu::Build(*controls_.patternButton);
}

KlxMapBackgroundEditor::~KlxMapBackgroundEditor() = default;

void KlxMapBackgroundEditor::forIn(Node* container, std::shared_ptr<platform::UndoManager> undoManager,
                                   BackdropUpdate updateBackdrop) {
    // Set first, because hypertext() below reads the container from node_.
    node_ = container;
    // Held weakly, so the editor does not keep the view's undo history alive.
    undoManager_ = undoManager;
    updateBackdrop_ = std::move(updateBackdrop);
    // Both sets of menus are created together, so testing the first answers for the second. Later
    // calls keep them and only point them at the new container's hypertext.
    if (m_) {
        m_->ReInitialize(hypertext());
        mm_->ReInitialize(hypertext());
    } else {
        m_.emplace(hypertext(), controls_.colorButton, controls_.colorModButton, &controls_.colorWell);
        mm_.emplace(hypertext(), controls_.color2Button, controls_.color2ModButton, &controls_.color2Well);
    }
    update();
    if (!popover_.isShown()) popover_.show();
}

Hypertext* KlxMapBackgroundEditor::hypertext() const {
    return NodeFacade(node_).GetHypertext();
}

// Relies on forIn() having created both sets of colour menus, which it does before its own call
// here.
void KlxMapBackgroundEditor::update() {
    if (node_ == nullptr) return;
    NodeFacade const container(node_);
    m_->Set(container.GetString(kColor));
    mm_->Set(container.GetString(kColor2));
    controls_.patternButton->SelectItem(PatternMenu::patternMenuFor(container.GetString(kPattern)));
    SMenu fills(controls_.fillButton);
    // The menu is built again on each update, so the selection has to be made afterwards, among
    // the new entries.
    FillMenu(&fills).Build();
    fills.Select(container.GetString(kFill));
    controls_.fillOpacitySlider = container.GetDouble(kFillOpacity);
    popover_.refresh();
}

bool KlxMapBackgroundEditor::isMine(Sender sender) const {
    return popover_.isShown() && sender != Sender::kOther;
}

// Before the first forIn() there are no menus and the action is dropped.
void KlxMapBackgroundEditor::changeBColor(Sender sender) {
    if (m_) changeColor(sender, *m_, kColor, "Set Background Color");
}

void KlxMapBackgroundEditor::changeColor2(Sender sender) {
    if (mm_) changeColor(sender, *mm_, kColor2, "Set Map Background Accent Color");
}

// Shared by both colours; the caller passes the menus and the attribute that belong together.
void KlxMapBackgroundEditor::changeColor(Sender sender, ColorMenus& menus, std::string const& attribute,
                                         std::string const& undoName) {
    if (!isMine(sender) || node_ == nullptr) return;
    std::string value = menus.Get();
    if (sender == Sender::kColorWell || sender == Sender::kColor2Well) {
        // The address tells which colour is being edited, and so which pair of buttons must switch
        // to "custom" with no modifier.
        bool const first = &menus == &*m_;
        ColorWell const& well = sender == Sender::kColorWell ? controls_.colorWell : controls_.color2Well;
        value = well.colour.AsString();
        (first ? controls_.colorButton : controls_.color2Button)->SelectItem("custom");
        (first ? controls_.colorModButton : controls_.color2ModButton)->SelectItem("");
    }
    // Written before update(), which would otherwise put the old colour back into the controls.
    postAttributeAction(attribute, value, undoName);
    update();
    repaintBackdrop();
}

void KlxMapBackgroundEditor::changePattern() {
    if (!popover_.isShown() || node_ == nullptr) return;
    std::optional<std::string> const value = PatternMenu::pattern(controls_.patternButton->SelectedIndex());
    // A selection that stands for no pattern leaves the container and the undo history untouched.
    if (!value) return;
    postAttributeAction(kPattern, *value, "Set Map Background Pattern");
    update();
    repaintBackdrop();
}

void KlxMapBackgroundEditor::changeFill() {
    if (!popover_.isShown() || node_ == nullptr) return;
    // The title is passed on as it stands; postAttributeAction() gives "normal" and "none" their
    // special meaning.
    postAttributeAction(kFill, controls_.fillButton->SelectedTitle(), "Set Map Background Fill");
    repaintBackdrop();
    update();
}

void KlxMapBackgroundEditor::changeFillOpacity() {
    if (!popover_.isShown() || node_ == nullptr) return;
    // The slider's value is stored in single precision, as the slider gives it.
    postAttributeAction(kFillOpacity, static_cast<double>(static_cast<float>(controls_.fillOpacitySlider)),
                        "Set Map Background Fill Opacity");
    repaintBackdrop();
    update();
}

void KlxMapBackgroundEditor::postAttributeAction(std::string const& attribute, std::string const& value,
                                                 std::string const& undoName) {
    NodeVector const notes(node_);
    // Registered before the write, while the container still has its old value. If the history is
    // gone, lock() passes a null pointer.
    UndoableAttribute::UndoFor(notes, undoManager_.lock(), attribute, undoName);
    if (value == "normal")
        notes.Remove(attribute);
    else if (value == "none")
        notes.Set(attribute, "");
    else
        notes.Set(attribute, value);
}

// Numbers have no counterpart to "normal" or "none": 0 is stored as a value of its own, and only
// resetToDefault() removes the attribute.
void KlxMapBackgroundEditor::postAttributeAction(std::string const& attribute, double value,
                                                 std::string const& undoName) {
    NodeVector const notes(node_);
    UndoableAttribute::UndoFor(notes, undoManager_.lock(), attribute, undoName);
    notes.SetDouble(attribute, value);
}

// The colours and pattern go through the document's settings and are skipped if there are none;
// the picture and its opacity are set as attribute defaults either way. The container keeps its
// own values.
void KlxMapBackgroundEditor::useAsDefault() {
    if (!popover_.isShown() || node_ == nullptr) return;
    AttributeInfo const info(node_);
    if (ChangeableSettings* settings =
            hypertext() != nullptr ? hypertext()->GetChangeableSettings() : nullptr) {
        settings->SetMapBackgroundColor(info.GetString(kColor));
        settings->SetMapBackgroundColor2(info.GetString(kColor2));
        settings->SetString(kPattern, info.GetString(kPattern));
    }
    info.SetDefault(kFill, info.GetString(kFill));
    info.SetDefault(kFillOpacity, info.GetString(kFillOpacity));
}

// Removes all five attributes before repainting, so the backdrop is drawn once and update() shows
// what the container has without them.
void KlxMapBackgroundEditor::resetToDefault() {
    if (!popover_.isShown() || node_ == nullptr) return;
    NodeFacade const container(node_);
    for (char const* attribute : {kColor, kColor2, kPattern, kFill, kFillOpacity})
        container.Remove(attribute);
    repaintBackdrop();
    update();
}

void KlxMapBackgroundEditor::repaintBackdrop() {
    if (updateBackdrop_) updateBackdrop_(true);
}

}  // namespace weft
