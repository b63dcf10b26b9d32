/*
 * Handles reading in the text pane: it marks the links open to the reader, takes clicks and keys,
 * and shows text with its markup resolved. A click is turned into a word, and the word and index
 * into a link; if no link fits, the click may lead to a destination node instead. Both ways end at
 * the map reached through the controller, and without a controller or map nothing happens.
 */
#include "textpane/WFWTextView.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>

#include "model/document/WeftwanderFacade.h"
#include "model/links/LinkBundle.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/Node.h"
#include "textpane/TextPaneController.h"
#include "textpane/TextPaneMap.h"
#include "textpane/WFWTextSubstitution.h"

namespace weft {

void WFWTextView::addLinksFor(Node* note) {
    if (note == nullptr) {
        addLinks({});
        return;
    }
    // The links are read from the node that GetOriginal returns, but their guards are tested for
    // the note passed in.
    LinkBundle const links = NodeLinks(note->GetOriginal()).OutboundTextLinks();
    addLinks(WeftwanderFacade(note).LinksWithGuardsSatisfied(links));
}

bool WFWTextView::keyDown(std::u32string const& characters) {
    if (characters.empty()) return false;
    if (characters.front() == U'\r') navigateForward();
    return true;
}

// A link always wins over the sculptural destination. The word may be empty, as for a click on a
// blank, and is passed on all the same.
void WFWTextView::mouseDown(std::size_t index) {
    Node* note = viewing();
    if (note == nullptr) return;
    WeftwanderFacade const reader(note);
    std::string const word = wordInString(textStorage().Text(), index);
    if (Link* link = reader.ChooseLinkFor(static_cast<long>(index), word)) {
        followLink(link);
        return;
    }
    Node* destination = reader.SculpturalDestination();
    if (destination == nullptr) return;
    auto owner = controller();
    if (!owner) return;
    if (auto map = owner->mapView()) map->visit(destination);
}

void WFWTextView::performTextSubstitutionFor(Node* note) {
    platform::AttributedString shown = textStorage();
    // The text scanned is that of the copy being changed, so the ranges found fit it exactly.
    WFWTextSubstitution(shown.Text()).applyTo(shown, note);
    // Only the shown text changes: no change notice, so nothing is written back.
    replaceStorage(std::move(shown));
}

void WFWTextView::followLink(Link const* link) {
    if (link == nullptr) return;
    auto owner = controller();
    if (!owner) return;
    if (auto map = owner->mapView()) map->navigate(link);
}

// ICU counts in UTF-16 units, as the index does, so the UTF-8 text is converted first. In "Go
// home" index 1 gives "Go", index 2 is the blank and gives nothing, and index 3 gives "home". An
// index past the end also gives nothing.
std::string WFWTextView::wordInString(std::string const& string, std::size_t index) {
    icu::UnicodeString const text = icu::UnicodeString::fromUTF8(string);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> words(
        icu::BreakIterator::createWordInstance(icu::Locale::getDefault(), status));
    if (U_FAILURE(status)) return {};
    words->setText(text);
    int32_t start = words->first();
    for (int32_t end = words->next(); end != icu::BreakIterator::DONE; start = end, end = words->next()) {
        // Only stretches that are words, not the blanks and punctuation between them.
        if (words->getRuleStatus() == UBRK_WORD_NONE) continue;
        if (static_cast<std::size_t>(start) <= index && index < static_cast<std::size_t>(end)) {
            std::string word;
            text.tempSubStringBetween(start, end).toUTF8String(word);
            return word;
        }
    }
    return {};
}

}  // namespace weft
