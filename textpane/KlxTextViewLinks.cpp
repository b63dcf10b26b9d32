// The link half of the note text view: text links marked, revealed and followed, navigation
// along basic links and back through the reading history, and search highlights.
#include <unicode/regex.h>
#include <unicode/unistr.h>

#include "formats/settings/NodeSettings.h"
#include "model/links/KlLink.h"
#include "model/links/Link.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"
#include "textpane/KlxTextView.h"
#include "textpane/TextLinks.h"
#include "textpane/TextPaneController.h"
#include "textpane/TextPaneMap.h"
#include "views/map/WebAddress.h"

namespace weft {

namespace {

// A search pattern that backtracks without end gives up after this long, in steps of about
// a millisecond.
constexpr int32_t kSearchTimeLimit = 1000;

}  // namespace

// removeHighlighting tells search highlights from other highlights by comparing with this exact
// value, so setting and clearing must both take the colour from here.
PColor KlxTextView::searchColor() {
    return PColor(0xBFFF, 0xFFFF, 0x0000, 0.5);
}

// A null note still reaches addLinks, with an empty list.
void KlxTextView::addLinksFor(Node* note) {
    std::vector<Link*> links;
    if (note != nullptr)
        for (Link* link : NodeLinks(note->GetOriginal()).OutboundTextLinks()) links.push_back(link);
    addLinks(links);
}

void KlxTextView::addLinks(std::vector<Link*> const& links) {
    std::vector<LinkMark> marks;
    for (Link* link : links) {
        if (link == nullptr || !link->IsTextLink()) continue;
        // A negative start would become a huge offset in the cast to size_t below, and an empty
        // span has no text to carry the link, so both are left out here.
        if (link->GetSourceStart() < 0 || link->GetSourceLength() <= 0) continue;
        // Spans past the end of the text are cut there, or dropped.
        marks.push_back({{static_cast<std::size_t>(link->GetSourceStart()),
                          static_cast<std::size_t>(link->GetSourceLength())},
                         KlLink::For(link)});
    }
    markLinks(marks);
}

std::size_t KlxTextView::textLinkCount() const {
    return weft::textLinkCount(text_);
}

// Links stay revealed only while option and command are both down, so releasing either hides them.
// Option, with or without command, also stops clicks from following links until a flags change
// arrives without it.
void KlxTextView::flagsChanged(bool option, bool command) {
    if (option && command)
        showLinks();
    else
        hideLinks();
    followLinksWhenClicked_ = !option;
}

void KlxTextView::showLinks() {
    // flagsChanged can call this again while the links are already revealed; returning early
    // spares the shell a second notice.
    if (showingLinks_) return;
    showingLinks_ = true;
    updateLinkHighlighting(true, viewing());
}

void KlxTextView::hideLinks() {
    if (!showingLinks_) return;
    showingLinks_ = false;
    updateLinkHighlighting(false, viewing());
}

void KlxTextView::updateLinkHighlighting(bool highlight, Node* note) {
    if (note == nullptr || !NodeSettings(note).TextLinkFrames()) return;
    linkUnderline_ = highlight ? 2 : 0;
    if (shell_ != nullptr) shell_->settingsDidChange();
}

// A click on a KlLink while links are revealed ends the reveal, using the link's own source note
// rather than viewing(). With following turned off the click returns true and goes nowhere; a
// token that is not a KlLink returns false.
bool KlxTextView::clickedOnLink(platform::LinkToken const* value) {
    auto const* link = dynamic_cast<KlLink const*>(value);
    if (showingLinks_ && link != nullptr) {
        updateLinkHighlighting(false, link->source());
        showingLinks_ = false;
    }
    if (!followLinksWhenClicked_) return true;
    if (link == nullptr) return false;
    if (link->isWebLink()) {
        // Only web addresses leave the program from a click.
        std::string const url = link->url();
        if (shell_ != nullptr && IsWebAddress(url)) shell_->openURL(url);
    } else {
        followLink(link->dest());
    }
    return true;
}

bool KlxTextView::canNavigate() const {
    Node* note = viewing();
    return note != nullptr && !NodeLinks(note).OutboundBasicLinks().empty();
}

void KlxTextView::navigateForward() {
    Node* note = viewing();
    if (note == nullptr) return;
    LinkBundle const links = NodeLinks(note).OutboundBasicLinks();
    if (links.empty()) return;
    followLink(links.at(0)->DestNode());
}

void KlxTextView::navigateBack() {
    Node* note = viewing();
    if (note == nullptr) return;
    // A step back travels through followLink just as a forward one does; when GoBack yields no
    // note, nothing moves.
    if (Node* previous = NodeText(note).GoBack()) followLink(previous);
}

void KlxTextView::followLink(Node* destination) {
    if (destination == nullptr) return;
    auto owner = controller();
    if (!owner) return;
    if (auto map = owner->mapView()) map->followLink(destination);
}

// Old highlights go first, so an empty or invalid pattern leaves the text without search
// highlights. Matches are gathered before the first is applied, because an error can still turn up
// midway through the search.
void KlxTextView::highlightText(std::string const& pattern) {
    removeHighlighting();
    if (pattern.empty()) return;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexPattern> const expression(
        icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern), UREGEX_CASE_INSENSITIVE, status));
    if (U_FAILURE(status)) return;
    // Matching runs over UTF-16 text, so the offsets it yields are in the units highlightRange
    // expects. The text is a named local because the matcher refers to it instead of copying it.
    icu::UnicodeString const text = icu::UnicodeString::fromUTF8(text_.Text());
    std::unique_ptr<icu::RegexMatcher> const matcher(expression->matcher(text, status));
    if (U_FAILURE(status)) return;
    matcher->setTimeLimit(kSearchTimeLimit, status);
    std::vector<Range> found;
    while (matcher->find(status) && U_SUCCESS(status)) {
        int32_t const start = matcher->start(status);
        int32_t const end = matcher->end(status);
        if (U_FAILURE(status)) break;
        // A pattern such as "a*" also matches the empty string, which leaves nothing to colour.
        if (end > start)
            found.push_back({static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)});
    }
    // A pattern that ran out of time or failed part-way highlights nothing.
    if (U_FAILURE(status)) return;
    for (Range const& range : found) highlightRange(range);
}

// Takes UTF-16 units, trims them to the text and converts them to bytes for the attributed string.
// In a text of length 10, {8, 5} becomes {8, 2} and {10, 1} is dropped.
void KlxTextView::highlightRange(Range range) {
    if (range.location >= length()) return;
    range.length = std::min(range.length, length() - range.location);
    text_.ChangeAttributes(byteOf(range.location), bytesOf(range),
                           [](platform::TextAttributes& a) { a.highlight = searchColor(); });
    hasSearchHighlights_ = true;
    if (shell_ != nullptr) shell_->storageDidChange();
}

// The flag saves a walk over the whole text when no search has coloured it. Highlights of another
// colour are kept.
void KlxTextView::removeHighlighting() {
    if (!hasSearchHighlights_) return;
    PColor const search = searchColor();
    text_.ChangeAttributes(0, text_.Length(), [&search](platform::TextAttributes& a) {
        if (a.highlight && *a.highlight == search) a.highlight.reset();
    });
    hasSearchHighlights_ = false;
    if (shell_ != nullptr) shell_->storageDidChange();
}

}  // namespace weft
