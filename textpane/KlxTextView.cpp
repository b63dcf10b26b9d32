/*
 * Turns a note's stored text and settings into an editable rich text held in memory, then applies
 * typing, pasting and formatting to it. Showing a note runs prepareTextPane, loadText and
 * adjustMargins in that order, since loading plain text uses the typing attributes that preparing
 * sets, and the last step changes text already loaded. Positions come in as UTF-16 units and are
 * turned into byte offsets before the storage is touched. The shell is told of changes so that it
 * can redraw, while the observer hears of edits through didChangeText; loading text and marking
 * links skip that notice.
 */
#include "textpane/KlxTextView.h"

#include <algorithm>
#include <charconv>

#include "actions/notes/NoteAction.h"
#include "actions/notes/VeskaNoteAction.h"
#include "actions/undo/UndoableLAction.h"
#include "formats/settings/NodeSettings.h"
#include "foundation/richtext/Rtf.h"
#include "foundation/richtext/Rtfd.h"
#include "foundation/time/STime.h"
#include "model/expressions/ArgList.h"
#include "model/links/Link.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/NodeLook.h"
#include "model/nodes/NodeText.h"
#include "textpane/TextPaneController.h"

namespace weft {

PColor const KlxTextView::kBrightRed(0xFFFF, 0x0000, 0x0000);
PColor const KlxTextView::kBrightGreen(0x3000, 0xC000, 0x2000);
PColor const KlxTextView::kBrightBlue(0x3000, 0x3000, 0xFFFF);
PColor const KlxTextView::kWarmGray(0x9000, 0x8000, 0x8000);
PColor const KlxTextView::kYellowHighlight(0xFFFF, 0xFFFF, 0x0000);
PColor const KlxTextView::kRedHighlight(0xFFFF, 0x5555, 0x3333, 0.5);
PColor const KlxTextView::kBlueHighlight(0x3333, 0x9999, 0xFFFF, 0.5);
PColor const KlxTextView::kNoHighlight(0xFFFF, 0xFFFF, 0xFFFF, 0.01);

namespace {

// The decimal number an item of the note's tab list begins with; an item that begins with
// none adds nothing to the running sum.
double LeadingNumber(std::string const& item) {
    // from_chars leaves value alone when nothing matches, so the 0 set here is the result for an
    // empty or wordy item. It ignores the locale, does not skip leading spaces and stops at the
    // first character that cannot belong to the number, so "1.5in" gives 1.5.
    double value = 0;
    std::from_chars(item.data(), item.data() + item.size(), value);
    return value;
}

// Extra space between lines for the note's line spacing (a percentage, 100 is single).
double LineSpacingOf(Node const* note) {
    // At 150 percent and a 12 point font this is (1.5 - 1) * 12 = 6 points; at 80 percent it is
    // negative, -2.4.
    return (NodeFacade(note).GetDouble("LineSpacing") / 100 - 1) * NodeText(note).TextFontSize();
}

}  // namespace

// The controller is held weakly, so this is null once it is gone as well as when it shows no note;
// callers must allow for both.
Node* KlxTextView::viewing() const {
    auto owner = controller();
    return owner ? owner->viewing() : nullptr;
}

// Resets the typing attributes from the note, so a look chosen while another note was shown does
// not carry over. The fields are filled before updateSpelling because that call tells the shell to
// read the settings again.
void KlxTextView::prepareTextPane(Node* note) {
    editable_ = true;
    const NodeLook look(note);
    // Unless the note asks for its links to show at all times, they take the colour of the text
    // and so blend in with it.
    linkColour_ = NodeSettings(note).AlwaysShowTextLinks() ? look.TextLinkColor() : look.TextColor();
    const NodeFacade facade(note);
    insetWidth_ = facade.GetDouble("LeftMargin") * 12;
    insetHeight_ = 20;
    background_ = facade.GetColor("TextBackgroundColor");
    defaultStyle_ = defaultParagraphStyle(note);
    typing_ = platform::TextAttributes();
    // Must follow the assignment of defaultStyle_ above; plain text loaded later gets its
    // paragraph settings from here.
    typing_.paragraph = defaultStyle_;
    typing_.fontFamily = NodeText(note).TextFont();
    typing_.fontSize = NodeText(note).TextFontSize();
    updateSpelling(note);
    textPaneIsPrepared();
}

void KlxTextView::loadText(Node* note) {
    const NodeText text(note);
    // The richest stored form wins: RTFD, then RTF, then plain text. The choice rests on which
    // form is present, not on whether it can be read.
    if (!text.GetRTFD().empty())
        updateFromRTFD(note);
    else if (!text.GetRTF().empty())
        updateFromRTF(note);
    else
        updateFromText(note);
}

void KlxTextView::updateFromRTFD(Node* note) {
    if (auto text = platform::ReadRtfd(NodeText(note).GetRTFD())) replaceStorage(std::move(*text));
    // The margin is set after the storage is replaced because the range it covers is measured on
    // the new text.
    updateRightMargin();
}

void KlxTextView::updateFromRTF(Node* note) {
    if (auto text = platform::ReadRtf(NodeText(note).GetRTF())) replaceStorage(std::move(*text));
    updateRightMargin();
}

// Plain text carries no look of its own, so the whole of it gets the typing attributes, including
// the paragraph style left there by prepareTextPane. The colour set here also stays in force for
// what is typed next.
void KlxTextView::updateFromText(Node* note) {
    const NodeText text(note);
    typing_.fontFamily = text.TextFont();
    typing_.fontSize = text.TextFontSize();
    typing_.colour = NodeLook(note).TextColor();
    replaceStorage(platform::AttributedString(text.GetText(), typing_));
    updateRightMargin();
}

// Writes only the line spacing, so other paragraph settings that came with rich text survive. It
// also decides, note by note, whether dashes and shortcuts are replaced during typing.
void KlxTextView::adjustMargins(Node* note) {
    // Spacing below single is held at 0 here: 80 percent gives 0, not a negative gap.
    const double spacing = std::max(0.0, LineSpacingOf(note));
    text_.ChangeAttributes(0, text_.Length(),
                           [spacing](platform::TextAttributes& a) { a.paragraph.lineSpacing = spacing; });
    // In a template, two hyphens or a shortcut stay as typed. Smart quotes have their own switch,
    // which is not touched here.
    const bool plain = !NodeFacade(note).IsTemplate();
    dashes_ = plain;
    replacement_ = plain;
    replacements_ = plain ? TextReplacements::FromPreferences() : TextReplacements();
    if (shell_ != nullptr) shell_->storageDidChange();
}

// Builds the style from the note's current settings; with no note it is the plain default.
// Paragraph spacing is split evenly, so a value of 10 puts 5 before and 5 after.
platform::ParagraphStyle KlxTextView::defaultParagraphStyle(Node const* note) const {
    platform::ParagraphStyle style;
    if (note == nullptr) return style;
    const double spacing = NodeFacade(note).GetDouble("ParagraphSpacing");
    style.spaceAfter = spacing * 0.5;
    style.spaceBefore = spacing * 0.5;
    style.lineSpacing = LineSpacingOf(note);
    style.alignment = platform::TextAlignment::Natural;
    return addTabsFor(note, style);
}

platform::ParagraphStyle& KlxTextView::addTabsFor(Node const* note, platform::ParagraphStyle& style) const {
    const ArgList items(NodeFacade(note).GetString("Tabs"), ';');
    style.tabStops.clear();
    double sum = 0;
    items.Apply([&](std::string const& item) {
        sum += LeadingNumber(item);
        // An item without a number still adds a stop, at the same place as the one before it.
        style.tabStops.push_back(sum * 72 + style.headIndent);
    });
    return style;
}

// The stored attribute is negative: NoSpelling true means the checker is off.
void KlxTextView::updateSpelling(Node* note) {
    spellChecking_ = !NodeFacade(note).GetBoolean("NoSpelling");
    if (shell_ != nullptr) shell_->settingsDidChange();
}

void KlxTextView::updateRightMargin() {
    updateRightMarginInRange(all());
}

// Goes through changeRange, so an empty range does nothing and the observer is not told of an
// edit.
void KlxTextView::updateRightMarginInRange(Range range) {
    changeRange(range, [](platform::TextAttributes& a) { a.paragraph.tailIndent = kRightMargin; });
}

// After this the editing methods refuse to work until prepareTextPane makes the view editable
// again. The shell hears of the empty storage first, then of the changed setting.
void KlxTextView::clear() {
    replaceStorage({});
    editable_ = false;
    if (shell_ != nullptr) shell_->settingsDidChange();
}

// Slice takes bytes while the selection counts UTF-16 units; a curly quote is one unit but three
// bytes in UTF-8, so the two must not be mixed.
std::string KlxTextView::selectedText() const {
    return text_.Slice(byteOf(selection_.location), bytesOf(selection_)).Text();
}

// Fits the range to the text instead of refusing it. With 10 units of text, {8, 5} becomes {8, 2}
// and {12, 3} becomes {10, 0}. The length is checked against end minus location, so a huge length
// cannot overflow.
void KlxTextView::setSelectedRange(Range range) {
    const std::size_t end = length();
    range.location = std::min(range.location, end);
    range.length = std::min(range.length, end - range.location);
    selection_ = range;
    // Typing goes on in the look of the character before the caret, as in any text editor;
    // links and pictures are not typed on.
    if (range.length == 0 && range.location > 0) {
        // The byte just before the caret is the last byte of the preceding character, which is
        // enough to find its attributes. At position 0, or with a non-empty selection, the typing
        // attributes stay as they were.
        typing_ = text_.AttributesAt(byteOf(range.location) - 1);
        typing_.linkToken.reset();
        typing_.attachment.reset();
        typing_.link.clear();
    }
    if (shell_ != nullptr) shell_->selectionDidChange();
    if (auto observer = observer_.lock()) observer->selectionDidChange();
}

// Also serves deletion, with an empty text. Both byte offsets are worked out before the storage
// changes, as they refer to the old text. The caret ends up after the new text, and the typing
// attributes are left alone.
void KlxTextView::replaceCharacters(Range range, std::string_view text) {
    if (!editable_) return;
    const std::size_t start = byteOf(range.location);
    const std::size_t end = start + bytesOf(range);
    // A copy, so that a link token given to this one edit does not stick to later typing.
    platform::TextAttributes attributes = typing_;
    // Text typed within a link's anchor belongs to the link.
    if (start > 0 && end < text_.Length()) {
        // The characters on both sides of the replaced range must carry the same token object.
        // Typing at the outer edge of an anchor, or between two different links, therefore adds no
        // token.
        auto before = text_.AttributesAt(start - 1).linkToken;
        if (before && before == text_.AttributesAt(end).linkToken) attributes.linkToken = before;
    }
    text_.Replace(start, end - start, text, attributes);
    const std::size_t caret = text_.Utf16OffsetOfByte(start + text.size());
    selection_ = {caret, 0};
    if (shell_ != nullptr) {
        shell_->storageDidChange();
        shell_->selectionDidChange();
    }
    didChangeText();
}

// The edit and its notices come first, then substitute looks at the result. The offset it gets is
// the byte just past the typed text.
bool KlxTextView::typeCharacters(Range range, std::string_view text) {
    if (!editable_) return false;
    const std::size_t start = byteOf(range.location);
    replaceCharacters(range, text);
    return substitute(start + text.size(), text);
}

namespace {

constexpr std::string_view kLeftDouble = "\u201C", kRightDouble = "\u201D";
constexpr std::string_view kLeftSingle = "\u2018", kRightSingle = "\u2019";
constexpr std::string_view kEmDash = "\u2014";

// An opening quote follows the start of the text, white space or an opening bracket.
bool OpensAfter(std::string const& text, std::size_t at) {
    // Looks at a single byte, so only the start of the text and the ASCII characters listed open a
    // quote. The apostrophe in "don't" follows a letter and becomes a right quote.
    if (at == 0) return true;
    const char before = text[at - 1];
    return before == ' ' || before == '\n' || before == '\t' || before == '(' || before == '[' ||
           before == '{';
}

}  // namespace

// Acts on a single typed byte, so longer input and characters outside ASCII pass unchanged. A
// quote or dash is settled here; anything else may end a word, which can bring a shortcut or a
// link into play.
bool KlxTextView::substitute(std::size_t end, std::string_view typed) {
    if (typed.size() != 1) return false;
    std::size_t at = end - 1;
    std::string_view replacement;
    std::size_t from = at;
    {
        const std::string& text = text_.Text();
        if (quotes_ && typed == "\"") {
            replacement = OpensAfter(text, at) ? kLeftDouble : kRightDouble;
        } else if (quotes_ && typed == "'") {
            replacement = OpensAfter(text, at) ? kLeftSingle : kRightSingle;
        } else if (dashes_ && typed == "-" && at > 0 && text[at - 1] == '-') {
            // For "a--" end is 3, at is 2 and from is 1: bytes 1 to 3 give way to the dash, which
            // is three bytes long, and the caret goes to UTF-16 position 2.
            replacement = kEmDash;
            from = at - 1;
        }
    }
    if (replacement.empty()) {
        // The shortcut goes first and moves at to the end of its phrase, so that detectLink looks
        // at the word as it now stands. detectLink is on the left of the || so that it runs even
        // when a shortcut was already replaced.
        bool changed = replacement_ && TextReplacements::EndsAWord(typed) && replaceShortcut(at);
        if (linkDetection_ && (typed == " " || typed == "\n")) changed = detectLink(at) || changed;
        return changed;
    }
    // Read before the replacement, while the typed character is still there to give its look.
    const platform::TextAttributes look = text_.AttributesAt(at);
    text_.Replace(from, end - from, replacement, look);
    selection_ = {text_.Utf16OffsetOfByte(from + replacement.size()), 0};
    if (shell_ != nullptr) shell_->storageDidChange();
    didChangeText();
    return true;
}

// Takes the offset of the character that ended the word and, on success, moves it by the
// difference in length. A 3-byte shortcut replaced by a 5-byte phrase takes at from 3 to 5.
bool KlxTextView::replaceShortcut(std::size_t& at) {
    const std::optional<TextReplacements::Match> match = replacements_.find(text_.Text(), at);
    if (!match) return false;
    // The phrase takes the look of the shortcut's first character.
    const platform::TextAttributes look = text_.AttributesAt(match->start);
    text_.Replace(match->start, match->length, match->phrase, look);
    at = at - match->length + match->phrase.size();
    // The extra 1 steps over the word-ending character, which substitute has already checked is
    // one byte long.
    selection_ = {text_.Utf16OffsetOfByte(at + 1), 0};
    if (shell_ != nullptr) shell_->storageDidChange();
    didChangeText();
    return true;
}

// Looks back from the white space just typed to the white space before it and tests the word
// between. Only the link attribute is set; the visible text stays the same.
bool KlxTextView::detectLink(std::size_t end) {
    const std::string& text = text_.Text();
    const std::size_t space = text.find_last_of(" \n\t", end == 0 ? 0 : end - 1);
    const std::size_t start = space == std::string::npos || end == 0 ? 0 : space + 1;
    // No word precedes the offset, as after a second space in a row or at the very start of the
    // text.
    if (start >= end) return false;
    const std::string word = text.substr(start, end - start);
    const bool web = word.starts_with("http://") || word.starts_with("https://");
    if (!web && !word.starts_with("www.")) return false;
    const std::string url = web ? word : "http://" + word;
    text_.ChangeAttributes(start, end - start, [&url](platform::TextAttributes& a) { a.link = url; });
    if (shell_ != nullptr) shell_->storageDidChange();
    didChangeText();
    return true;
}

// Sets the tokens anew rather than adding to them, so an empty list removes them. The observer is
// not called, which keeps marking from counting as an edit. Where marks overlap, the later one
// wins.
void KlxTextView::markLinks(std::vector<LinkMark> const& marks) {
    text_.ChangeAttributes(0, text_.Length(), [](platform::TextAttributes& a) { a.linkToken.reset(); });
    for (LinkMark const& mark : marks) {
        if (mark.range.location >= length()) continue;
        // Marks may reach past the end of a text that has become shorter: with 10 units of text,
        // {7, 8} is cut to {7, 3}, and one that starts at 10 or beyond is skipped above.
        const Range range{mark.range.location, std::min(mark.range.length, length() - mark.range.location)};
        text_.ChangeAttributes(byteOf(range.location), bytesOf(range),
                               [&mark](platform::TextAttributes& a) { a.linkToken = mark.token; });
    }
    if (shell_ != nullptr) shell_->storageDidChange();
}

void KlxTextView::paste(platform::AttributedString const& pasted) {
    if (!editable_) return;
    const std::size_t before = length();
    const std::size_t start = byteOf(selection_.location);
    text_.Replace(start, bytesOf(selection_), pasted);
    selection_ = {text_.Utf16OffsetOfByte(start + pasted.Length()), 0};
    // Compares the lengths before and after, so replaced text counts against the paste: 100 units
    // over a selection of 40 count as 60. The margin is set over the whole text, not only the
    // pasted part.
    if (length() <= before + kLargePaste) updateRightMarginInRange(all());
    if (shell_ != nullptr) {
        shell_->storageDidChange();
        shell_->selectionDidChange();
    }
    didChangeText();
}

void KlxTextView::pastePicture(std::shared_ptr<platform::Attachment const> picture) {
    // The link is taken off a copy, so the picture does not become part of one while the typing
    // attributes keep theirs. Whether the view may be edited is checked in paste.
    platform::TextAttributes look = typing_;
    look.link.clear();
    look.linkToken.reset();
    platform::AttributedString pasted;
    pasted.AppendAttachment(std::move(picture), look);
    paste(pasted);
}

// At a caret only the typing colour changes, as changeRange passes over an empty selection. The
// typing colour is set even when the view is not editable.
void KlxTextView::changeTextColor(PColor const& colour) {
    if (editable_) {
        changeRange(selection_, [&colour](platform::TextAttributes& a) { a.colour = colour; });
        didChangeText();
    }
    typing_.colour = colour;
}

void KlxTextView::changeHighlightColor(PColor const& colour) {
    if (editable_) {
        changeRange(selection_, [&colour](platform::TextAttributes& a) { a.highlight = colour; });
        didChangeText();
    }
    typing_.highlight = colour;
}

// Gives back the note's own text colour, whatever that is, not a fixed black.
void KlxTextView::blackText() {
    changeTextColor(NodeLook(viewing()).TextColor());
}

void KlxTextView::strikeThrough() {
    if (editable_) {
        // The first selected character decides for the whole selection: if it is struck, a mixed
        // selection loses the line throughout. The length test keeps a caret at the end of the
        // text from reading past it.
        const bool struck =
            selection_.length > 0 && text_.AttributesAt(byteOf(selection_.location)).strikethrough;
        changeRange(selection_, [struck](platform::TextAttributes& a) { a.strikethrough = !struck; });
        didChangeText();
    }
    typing_.strikethrough = !typing_.strikethrough;
}

// The member pointer lets one method serve both bold and italic. With a selection its first
// character decides, at a caret the typing attributes do; the new value then goes to both, so
// typing matches what was just changed.
void KlxTextView::toggleTrait(bool platform::TextAttributes::*trait) {
    if (!editable_) return;
    const bool on =
        selection_.length > 0 ? text_.AttributesAt(byteOf(selection_.location)).*trait : typing_.*trait;
    if (selection_.length > 0) {
        changeRange(selection_, [trait, on](platform::TextAttributes& a) { a.*trait = !on; });
        didChangeText();
    }
    typing_.*trait = !on;
}

void KlxTextView::indentBy(double points) {
    changeSelectedParagraphs([points](platform::ParagraphStyle& p) {
        // Each indent stops at 0 by itself, so outdenting cannot always be undone: a head indent
        // of 20 moved by -36 becomes 0, and indenting again gives 36. A difference between the
        // first line and the rest may be lost in the same way.
        p.headIndent = std::max(0.0, p.headIndent + points);
        p.firstLineIndent = std::max(0.0, p.firstLineIndent + points);
    });
}

// Widens the selection to whole lines. In "ab\ncd\nef" with the caret at 4, the newline before is
// at 2 and the next at 5, so bytes 3 to 6 change, newline included. The typing settings change
// too, so a paragraph begun in an empty text gets them.
void KlxTextView::changeSelectedParagraphs(std::function<void(platform::ParagraphStyle&)> const& change) {
    if (editable_) {
        // Paragraph settings change over whole paragraphs.
        const std::string& text = text_.Text();
        const std::size_t from = byteOf(selection_.location);
        // Searches from the byte before the selection, because a newline right at a caret ends the
        // current line and does not start it. The test for 0 avoids wrapping below zero.
        const std::size_t lineStart = from == 0 ? 0 : text.rfind('\n', from - 1);
        const std::size_t start = lineStart == std::string::npos || from == 0 ? 0 : lineStart + 1;
        // The search starts at the selection's end, so a selection that ends just after a newline
        // takes in the following paragraph as well.
        const std::size_t lineEnd = text.find('\n', byteOf(selection_.end()));
        const std::size_t end = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
        text_.ChangeAttributes(start, end - start,
                               [&change](platform::TextAttributes& a) { change(a.paragraph); });
        if (shell_ != nullptr) shell_->storageDidChange();
    }
    change(typing_.paragraph);
    // Comes after the typing settings change, since rulerStyle reads them at a caret.
    updateRulers();
    didChangeText();
}

platform::ParagraphStyle KlxTextView::rulerStyle() const {
    // At position 0 there is no character before the caret to type on from, so the first character
    // of the text gives the settings, if there is one.
    if (selection_.length > 0 || (selection_.location == 0 && length() > 0))
        return text_.AttributesAt(byteOf(selection_.location)).paragraph;
    return typing_.paragraph;
}

void KlxTextView::updateRulers() {
    if (shell_ != nullptr) shell_->updateRulers();
}

void KlxTextView::standardSize() {
    // A caret at the end, or an empty text, has no character to read or change, so the command
    // does nothing there.
    if (!editable_ || selection_.location >= length()) return;
    auto owner = controller();
    const double size = owner ? owner->standardTextSize() : 12;
    changeRange(selection_, [size](platform::TextAttributes& a) { a.fontSize = size; });
    typing_.fontSize = size;
    didChangeText();
}

// Sets the typing font before the check for the end of the text, so unlike standardSize it also
// works in an empty text or at its end. In that case no edit is reported, as the text is
// unchanged.
void KlxTextView::standardFont() {
    if (!editable_) return;
    auto owner = controller();
    const std::string family = owner ? owner->standardFont() : typing_.fontFamily;
    const double size = owner ? owner->standardTextSize() : 12;
    typing_.fontFamily = family;
    typing_.fontSize = size;
    if (selection_.location >= length()) return;
    changeRange(selection_, [&](platform::TextAttributes& a) {
        a.fontFamily = family;
        a.fontSize = size;
    });
    didChangeText();
}

void KlxTextView::standardMargins() {
    if (!editable_ || selection_.location >= length()) return;
    // Worked out afresh from the note rather than taken from defaultStyle_, which holds the values
    // from when the pane was prepared.
    const platform::ParagraphStyle style = defaultParagraphStyle(viewing());
    changeRange(selection_, [&style](platform::TextAttributes& a) { a.paragraph = style; });
    didChangeText();
}

void KlxTextView::scaleFonts(double factor) {
    if (!editable_ || selection_.location >= length()) return;
    // Multiplies each size instead of setting one, so larger and smaller text in the selection
    // keep their proportions: 16 and 32 times 1.125 become 18 and 36.
    changeRange(selection_, [factor](platform::TextAttributes& a) { a.fontSize *= factor; });
    didChangeText();
}

void KlxTextView::insertDate(std::string const& format) {
    // Goes the way of an ordinary edit: it replaces the selection and takes the typing attributes,
    // but skips the substitutions made for typed characters.
    insert(STime::Now().AsExportString(format));
}

// Flips the attribute on the note first, then lets updateSpelling read it back, so the view and
// the note agree.
void KlxTextView::toggleContinuousSpellChecking() {
    Node* note = viewing();
    if (note == nullptr) return;
    const NodeFacade facade(note);
    facade.Set("NoSpelling", facade.GetBoolean("NoSpelling") ? "false" : "true");
    updateSpelling(note);
}

void KlxTextView::toggleAutomaticLinkDetection() {
    // The view's own flag flips even with no note shown; the setting is stored only when there is
    // one.
    linkDetection_ = !linkDetection_;
    if (Node* note = viewing()) NodeSettings(note).SetAutomaticLinkDetection(linkDetection_);
}

// Passes the selection to an undoable action and leaves the text here alone. The local owner keeps
// the controller, and with it the undo manager, alive during the call.
void KlxTextView::footnoteAsChild() {
    Node* note = viewing();
    auto owner = controller();
    if (note == nullptr || !owner) return;
    UndoableLAction::UndoFor(std::make_unique<NoteAction>(note, static_cast<int>(selection_.location),
                                                          static_cast<int>(selection_.length)),
                             owner->undoManager(), "Footnote");
}

void KlxTextView::footnoteAsSibling() {
    Node* note = viewing();
    auto owner = controller();
    if (note == nullptr || !owner) return;
    UndoableLAction::UndoFor(std::make_unique<VeskaNoteAction>(note, static_cast<int>(selection_.location),
                                                               static_cast<int>(selection_.length)),
                             owner->undoManager(), "Footnote");
}

void KlxTextView::getInfo() {
    if (auto owner = controller()) owner->getInfo();
}

// Search highlights go at any key press, even one that is not taken. False leaves the key to the
// caller; if both arrows are reported, down wins.
bool KlxTextView::keyDown(bool up, bool down, bool option, bool command) {
    removeHighlighting();
    auto owner = controller();
    if (!owner || !option || !command || (!up && !down)) return false;
    if (down)
        owner->moveDown();
    else
        owner->moveUp();
    return true;
}

void KlxTextView::willBecomeFirstResponder() {
    if (auto owner = controller()) owner->willActivate();
}

void KlxTextView::didBecomeFirstResponder() {
    if (auto owner = controller()) owner->didActivate();
}

// Commands in the fixed list are enabled without looking at the note or the controller. The rest
// are tested in turn, and a selector that matches none of the tests is enabled.
MenuItemState KlxTextView::validateMenuItem(std::string_view selector) const {
    static constexpr std::string_view kAlways[] = {
        "redText:",       "greenText:",       "blueText:",        "grayText:",
        "blackText:",     "standardSize:",    "standardFont:",    "indentSelectedNotes:",
        "strikeThrough:", "insertShortDate:", "insertShortTime:", "insertShortDateTime:"};
    if (std::find(std::begin(kAlways), std::end(kAlways), selector) != std::end(kAlways)) return {true};
    if (selector == "footnoteAsChild:" || selector == "footnoteAsSibling:" || selector == "webLink:")
        return {hasSelection()};
    auto owner = controller();
    Node* note = viewing();
    if (selector == "navigateForward:") {
        // Enabled only if at least one outbound link is a plain one; no note counts as having
        // none.
        bool basic = false;
        if (note != nullptr)
            for (Link* link : NodeLinks(note).OutboundLinks()) basic = basic || link->IsPlainLink();
        return {basic};
    }
    if (selector == "hideKeyAttributes:") {
        // Three cases: no note, a note without key attributes, which is disabled under a title
        // saying so, and otherwise a title that names what the command would do next.
        if (note == nullptr) return {false};
        const NodeFacade facade(note);
        if (facade.GetString("KeyAttributes").empty()) return {false, "No Key Attributes", false};
        return {true, facade.GetBoolean("HideKeyAttributes") ? "Show Key Attributes" : "Hide Key Attributes"};
    }
    if (selector == "linkToSelection:" || selector == "smartQuotes:" || selector == "toggleRuler:")
        return owner ? owner->validateMenuItem(selector) : MenuItemState{};
    if (selector == "applyStamp:") return {owner && owner->canApplyStamp()};
    return {true};
}

// Tells the shell but not the observer, so callers that make a user's edit must call didChangeText
// themselves. An empty range returns before either the storage or the shell is touched.
void KlxTextView::changeRange(Range range, std::function<void(platform::TextAttributes&)> const& change) {
    if (range.length == 0) return;
    text_.ChangeAttributes(byteOf(range.location), bytesOf(range), change);
    if (shell_ != nullptr) shell_->storageDidChange();
}

void KlxTextView::replaceStorage(platform::AttributedString text) {
    text_ = std::move(text);
    // The old selection may lie beyond the new text, so it shrinks to a caret within it: {8, 4}
    // over a new text of 5 units becomes {5, 0}.
    selection_ = {std::min(selection_.location, length()), 0};
    if (shell_ != nullptr) shell_->storageDidChange();
}

void KlxTextView::didChangeText() {
    // The observer is held weakly, so one that has been destroyed is passed over.
    if (auto observer = observer_.lock()) observer->textDidChange();
}

}  // namespace weft
