/*
 * Keeps a text pane in step with the note it shows. updateFor stores pending edits, switches
 * viewing_ to the new note, refreshes the title, key attributes and quote helpers, and reloads the
 * text when needed; with no note or several it clears the pane. Commands go to the text view first
 * when it has the keys, then to the controller, which handles some itself and forwards the others
 * to the map. The map is looked up at each use and may be absent.
 */
#include "textpane/TextPaneController.h"

#include <algorithm>

#include "actions/links/CreateLinkAction.h"
#include "actions/undo/UndoableLAction.h"
#include "controllers/linking/KlxParkingSpaceView.h"
#include "formats/settings/NodeSettings.h"
#include "model/document/Hypertext.h"
#include "model/links/LinkRecord.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeName.h"
#include "model/nodes/NodeText.h"
#include "model/reading/HTPath.h"
#include "textpane/GetInfoOpener.h"
#include "textpane/KlxTextPaneKeyAttributes.h"
#include "textpane/TextLinks.h"
#include "textpane/TextPaneHelpers.h"
#include "textpane/TextPaneListener.h"
#include "textpane/TextPaneMap.h"
#include "textpane/TextPaneShader.h"
#include "textpane/TextPaneWidgets.h"
#include "textpane/TextViewCommands.h"

namespace weft {

namespace {

// The commands the controller answers in the chain of handlers, after the text view.
constexpr std::string_view kCommands[] = {
    "getInfo:",           "linkToSelection:", "webLink:",           "toParkingSpace:",
    "smartQuotes:",       "toggleRuler:",     "exportNote:",        "applyStamp:",
    "changeSettings:",    "browseLinks:",     "exportHTML:",        "exportOutline:",
    "exportDocumentRTF:", "textWindow:",      "hideKeyAttributes:", "navigateForward:"};

bool Answers(std::string_view selector) {
    return std::find(std::begin(kCommands), std::end(kCommands), selector) != std::end(kCommands);
}

// A link item names at most this many characters of the selection.
constexpr std::size_t kLinkTitleCharacters = 20;

// The first characters of UTF-8 text, whole characters only.
std::string FirstCharacters(std::string const& text, std::size_t count, bool& cut) {
    // Counts the bytes that begin a character and skips continuation bytes (10xxxxxx), so the cut
    // falls between characters. With count 2, "héy" is cut before "y" and keeps three bytes; "hé"
    // itself comes back whole with cut false.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (characters == count) {
            cut = true;
            return text.substr(0, i);
        }
        ++characters;
    }
    cut = false;
    return text;
}

}  // namespace

std::shared_ptr<TextPaneController> TextPaneController::Make(Parts parts) {
    auto made = std::make_shared<TextPaneController>(std::move(parts));
    made->finishMaking();
    return made;
}

std::shared_ptr<WeftwanderPaneController> WeftwanderPaneController::Make(Parts parts) {
    auto made = std::make_shared<WeftwanderPaneController>(std::move(parts));
    made->finishMaking();
    return made;
}

TextPaneController::TextPaneController(Parts parts)
    : map_(std::move(parts.map)),
      textView_(std::move(parts.textView)),
      helpView_(std::move(parts.helpView)),
      widgets_(std::move(parts.widgets)),
      parkingSpace_(parts.parkingSpace),
      errorButton_(parts.errorButton),
      undoManager_(std::move(parts.undoManager)),
      keyAttributesView_(std::move(parts.keyAttributesView)) {}

// Others may still hold the text view, so it is detached from this controller and its listener
// before they go.
TextPaneController::~TextPaneController() {
    if (textView_) {
        textView_->setObserver({});
        textView_->setController({});
    }
    if (keyAttributes_) keyAttributes_->willClose();
}

void TextPaneController::finishMaking() {
    if (widgets_) widgets_->setRulersVisible(false);
    // Valid only once a shared_ptr owns the object, which is why the Make functions call this
    // after construction. The helpers get a weak pointer because the controller owns them, and
    // strong ones would keep it alive for good.
    std::weak_ptr<TextPaneController> self = weak_from_this();
    listener_ = std::make_shared<TextPaneListener>(self);
    links_ = std::make_shared<TextPaneLinks>(self);
    textPaneTitle_ = std::make_unique<TextPaneTitle>(self);
    keyAttributes_ = std::make_unique<KlxTextPaneKeyAttributes>(self, keyAttributesView_);
    smartQuotes_ = std::make_unique<KlxTextPaneSmartQuotes>(self);
    valet_ = std::make_unique<KlxTextPaneValet>(self);
    if (auto map = mapView()) map->addParkingSpace(parkingSpace().get());
    if (textView_) {
        textView_->setController(self);
        textView_->setObserver(listener_);
    }
}

void TextPaneController::updateFor(NodeVector const& notes) {
    // Pending edits belong to the note still on show, so they are stored before viewing_ changes
    // or the text is cleared.
    listener_->storeOwedEdits();
    if (notes.size() != 1) {
        nothingToSee();
        return;
    }
    Node* note = notes.First();
    Node* old = viewing_;
    auto map = mapView();
    const bool key = map && map->windowIsKey();
    // Both counts and the selection are taken before anything below can replace the note or its
    // text.
    const std::size_t modelLinks = textLinkCountFor(old);
    const std::size_t viewLinks = textLinkCount(textView_->textStorage());
    const KlxTextView::Range selection = textView_->selectionRange();

    viewing_ = note;
    textPaneTitle_->update();
    keyAttributes_->update();
    smartQuotes_->update();
    textView_->updateSpelling(note);
    textView_->setAutomaticLinkDetection(!NodeFacade(note).IsTemplate() &&
                                         NodeSettings(note).AutomaticLinkDetection());
    // The text is left alone only when the map's window is key, the note is the same and the link
    // counts agree. A link added elsewhere, say 3 in the model against 2 in the view, forces a
    // reload.
    if (!key || note != old || modelLinks != viewLinks) {
        updateText(note);
        // updateText leaves the caret at 0, so a reload of the same note puts the earlier
        // selection back.
        if (note == old) textView_->restoreSelection(selection);
    }
}

void TextPaneController::updateText(Node* note) {
    if (note == nullptr) return;
    willUpdateText();
    textView_->prepareTextPane(note);
    textView_->loadText(note);
    textView_->adjustMargins(note);
    // Links are marked on spans of the text, so the note's text has to be loaded by now.
    addLinksFor(*textView_, note);
    textView_->performTextSubstitutionFor(note);
    textView_->setSelectedRange({0, 0});
    // The saved range was measured in the text just replaced, so didActivate must not restore it.
    hasSavedSelectedRange_ = false;
    if (widgets_) widgets_->scrollSelectionIntoView();
    textView_->updateRulers();
}

// Takes the note from the map's selection, the first if there are several, and not from viewing_;
// with nothing selected the pane stays as it is.
void TextPaneController::updateText() {
    updateText(selectedNote());
}

void TextPaneController::willUpdateText() {
    if (helpView_) helpView_->hide();
    smartQuotes_->update();
}

Node* TextPaneController::selectedNote() const {
    auto map = mapView();
    // Without a map there is no selection to ask, so the note on show stands in.
    if (!map) return viewing_;
    const NodeVector selected = map->selectedNotes();
    return selected.empty() ? nullptr : selected.First();
}

void TextPaneController::nothingToSee() {
    clear();
    // The key attributes are refreshed only after viewing_ is null, so that they no longer find
    // the old note through the controller.
    viewing_ = nullptr;
    keyAttributes_->update();
    if (widgets_) {
        widgets_->setTitleHidden(true);
        widgets_->setTitle("");
    }
}

void TextPaneController::clear() {
    textView_->clear();
    viewing_ = nullptr;
    updateShader();
    if (widgets_) widgets_->fadeKeyAttributeButtons();
}

void TextPaneController::updateShader() {
    if (!helpView_) return;
    auto map = mapView();
    // A missing map counts as no selection, which shades the help view with 0.
    const long count = map ? static_cast<long>(map->selectedNotes().size()) : 0;
    if (count == 1)
        helpView_->hide();
    else
        helpView_->shade(count);
}

void TextPaneController::willChangeSelection() {
    // With viewing_ null, the next updateFor takes its note for a new one and loads the text, even
    // if the same note comes back.
    viewing_ = nullptr;
    keyAttributes_->update();
    if (auto map = mapView()) map->focusMap();
}

void TextPaneController::storeOwedEdits() {
    listener_->storeOwedEdits();
}

void TextPaneController::willClose() {
    storeOwedEdits();
}

void TextPaneController::willActivate() {
    auto map = mapView();
    if (!map) return;
    // Saved before the map is told, so that whatever the map does in response cannot alter the
    // range first.
    savedSelectedRange_ = textView_->selectionRange();
    map->willActivateTextPane();
}

// The first activation after a load leaves the caret where it is and only sets the flag; later
// ones restore the range willActivate saved. Separate text windows return early, as they keep and
// restore their own selection.
void TextPaneController::didActivate() {
    if (isTextWindow()) return;
    if (hasSavedSelectedRange_) {
        textView_->setSelectedRange(savedSelectedRange_);
        if (widgets_) widgets_->scrollSelectionIntoView();
    }
    hasSavedSelectedRange_ = true;
    if (widgets_ && viewing_ != nullptr) widgets_->setTitle(NodeName(viewing_).DisplayName());
}

void TextPaneController::switchToTextPane() {
    if (widgets_) widgets_->focusText();
}

void TextPaneController::switchToKeyAttributesTable() {
    // A table without visible rows has nothing to take the keys, so they go to the map instead.
    if (!keyAttributes_->hasVisibleRows()) {
        switchToMapPane();
        return;
    }
    keyAttributes_->focusTable();
}

void TextPaneController::switchToMapPane() {
    if (auto map = mapView()) map->focusMap();
}

void TextPaneController::moveUp() {
    if (auto map = mapView()) map->moveUp();
    switchToTextPane();
}

void TextPaneController::moveDown() {
    if (auto map = mapView()) map->moveDown();
    switchToTextPane();
}

void TextPaneController::splitViewDidResize() {
    valet_->splitViewDidResize();
}

void TextPaneController::attributesHaveChanged() {
    keyAttributes_->updateIfNeeded();
}

void TextPaneController::smartQuotesHaveChanged() {
    smartQuotes_->update();
}

double TextPaneController::standardTextSize() const {
    // 12 is the size used while no note is shown.
    return viewing_ != nullptr ? NodeText(viewing_).TextFontSize() : 12;
}

std::string TextPaneController::standardFont() const {
    return NodeFacade(viewing_).GetString("TextFont");
}

bool TextPaneController::rulerIsVisible() const {
    return widgets_ && widgets_->rulersVisible();
}

void TextPaneController::toggleRuler() {
    if (widgets_) widgets_->setRulersVisible(!widgets_->rulersVisible());
}

bool TextPaneController::canApplyStamp() const {
    auto map = mapView();
    return map && !map->selectedNotes().empty();
}

void TextPaneController::ignoreMouseDuringPopover() {
    if (auto map = mapView()) map->ignoreMouseDuringPopover();
}

// Reads the selected text as a path from the document's root and returns the note found there, or
// null. linkToSelection and validateMenuItem both rely on it, so the menu offers the link just
// when there is a note to link to.
Node* TextPaneController::noteNamedBySelection() const {
    if (viewing_ == nullptr || !textView_->hasSelection() || viewing_->GetHypertext() == nullptr)
        return nullptr;
    return HTPath::Get(viewing_->GetHypertext()->Root(), textView_->selectedText());
}

void TextPaneController::linkToSelection() {
    Node* destination = noteNamedBySelection();
    if (destination == nullptr) return;
    // The selection becomes the new link's anchor, in the same units the text view uses when it
    // marks links.
    const KlxTextView::Range selection = textView_->selectionRange();
    LinkRecord record(viewing_, destination);
    record.sourceStart = static_cast<int>(selection.location);
    record.sourceLength = static_cast<int>(selection.length);
    UndoableLAction::UndoFor(std::make_unique<CreateLinkAction>(record, nullptr), undoManager_,
                             "Create Link");
    // Marks the new link in the text at once. This also brings the view's link count up to the
    // model's, which updateFor would otherwise answer with a reload.
    addLinksFor(*textView_, viewing_);
}

void TextPaneController::webLink() {
    links_->webLink();
}

void TextPaneController::toParkingSpace() {
    links_->toParkingSpace();
}

void TextPaneController::createWebLink(LinkRecord const* record) {
    links_->createWebLink(record);
    // Marks the links again so that one just created shows in the text without a reload.
    addLinksFor(*textView_, viewing_);
}

void TextPaneController::rename(bool fromTitleField) {
    textPaneTitle_->rename(fromTitleField);
}

void TextPaneController::smartQuotes() {
    smartQuotes_->smartQuotes();
}

void TextPaneController::showErrors() {
    if (auto map = mapView()) map->showErrors();
}

void TextPaneController::park(LinkRecord const* record) {
    auto map = mapView();
    if (record != nullptr && map) map->park(*record);
}

void TextPaneController::getInfo() {
    if (widgets_ != nullptr && viewing_ != nullptr) GetInfoOpener::Open(viewing_, *widgets_, undoManager());
    ignoreMouseDuringPopover();
}

void TextPaneController::forward(std::string_view selector) {
    if (auto map = mapView()) map->perform(selector);
}

// Answers for the items the controller knows and leaves the others to the quotes helper. A
// selection of 25 characters that names a note is shown as its first 20 followed by an ellipsis.
MenuItemState TextPaneController::validateMenuItem(std::string_view selector) const {
    if (selector == "linkToSelection:") {
        Node* destination = noteNamedBySelection();
        if (destination == nullptr) return {false, "Link to selected text"};
        bool cut = false;
        std::string shown = FirstCharacters(textView_->selectedText(), kLinkTitleCharacters, cut);
        if (cut) shown += "\u2026";
        return {true, "Link to \u201C" + shown + "\u201D"};
    }
    if (selector == "toggleRuler:") return {true, rulerIsVisible() ? "Hide Ruler" : "Show Ruler"};
    if (selector == "exportNote:") return {true};
    // Wherever the keys are in the pane, Get Info is for the note it shows.
    if (selector == "getInfo:") return {viewing_ != nullptr};
    return smartQuotes_->validateMenuItem(selector);
}

// The text view gets the first chance, but only while it has the keys. After that true means that
// the selector is in kCommands, not that something happened: a forwarded command without a map
// does nothing and still returns true.
bool TextPaneController::tryToPerform(std::string_view selector, bool textHasKeys) {
    if (textHasKeys && TextViewCommands::Perform(*textView_, *this, selector)) return true;
    if (!Answers(selector)) return false;
    if (selector == "getInfo:")
        getInfo();
    else if (selector == "linkToSelection:")
        linkToSelection();
    else if (selector == "webLink:")
        webLink();
    else if (selector == "toParkingSpace:")
        toParkingSpace();
    else if (selector == "smartQuotes:")
        smartQuotes();
    else if (selector == "toggleRuler:")
        toggleRuler();
    else
        forward(selector);
    return true;
}

// Asks in the same order as tryToPerform, so the state shown comes from whoever would carry out
// the command. An empty result means that neither answers the selector, which differs from an item
// that is known but disabled.
std::optional<MenuItemState> TextPaneController::validateCommand(std::string_view selector,
                                                                 bool textHasKeys) const {
    if (textHasKeys) {
        if (auto state = TextViewCommands::Validate(*textView_, selector)) return state;
    }
    if (!Answers(selector)) return std::nullopt;
    return validateMenuItem(selector);
}

std::vector<std::string_view> const& TextPaneController::commandSelectors() {
    // Built once and kept, so the returned reference stays valid; the views point at string
    // literals.
    static std::vector<std::string_view> const selectors(std::begin(kCommands), std::end(kCommands));
    return selectors;
}

}  // namespace weft
