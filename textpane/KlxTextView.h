#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/graphics/PColor.h"
#include "foundation/richtext/AttributedString.h"
#include "textpane/TextReplacements.h"

namespace weft {

class Link;
class Node;
class TextPaneController;
struct MenuItemState;

// The note text editor: a note's stored text, margins, spacing, tabs, background and spelling
// turned into the state of an editable rich text, with the note-text formatting commands.
// This is the window-free core: it holds the text storage, which the GTK shell mirrors and
// feeds the user's typing into. Ranges are UTF-16 positions, as the model's text spans count.
// Main thread only.
class KlxTextView {
public:
    struct Range {
        std::size_t location = 0;
        std::size_t length = 0;
        std::size_t end() const { return location + length; }
        bool operator==(Range const&) const = default;
    };

    // What reacts to the view: the pane's listener takes the notices, the shell redisplays.
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void textDidChange() {}
        virtual void selectionDidChange() {}
    };
    class Shell {
    public:
        virtual ~Shell() = default;
        // The whole storage or the view's settings changed; the shell shows them anew.
        virtual void storageDidChange() = 0;
        virtual void settingsDidChange() = 0;
        virtual void selectionDidChange() = 0;
        virtual bool rulerIsVisible() const = 0;
        // The ruler shows the paragraph settings at the selection anew.
        virtual void updateRulers() = 0;
        // Opens a web address of a clicked link.
        virtual void openURL(std::string const& url) = 0;
    };

    // Fixed colours of the colour commands.
    static PColor const kBrightRed, kBrightGreen, kBrightBlue, kWarmGray;
    static PColor const kYellowHighlight, kRedHighlight, kBlueHighlight, kNoHighlight;
    // Distance of the right edge from the view's right side, as a tail indent.
    static constexpr double kRightMargin = -20;
    // Pastes adding more characters than this leave the right margin alone.
    static constexpr std::size_t kLargePaste = 0x3FFF;

    KlxTextView() = default;
    virtual ~KlxTextView() = default;
    KlxTextView(KlxTextView const&) = delete;
    KlxTextView& operator=(KlxTextView const&) = delete;

    void setController(std::weak_ptr<TextPaneController> controller) { controller_ = std::move(controller); }
    void setObserver(std::weak_ptr<Observer> observer) { observer_ = std::move(observer); }
    void setShell(Shell* shell) { shell_ = shell; }
    // The controller's shown note; the view keeps none of its own.
    Node* viewing() const;

    // Showing a note, in the order the controller sends them.
    void prepareTextPane(Node* note);
    void loadText(Node* note);
    void adjustMargins(Node* note);
    void updateFromRTFD(Node* note);
    void updateFromRTF(Node* note);
    void updateFromText(Node* note);
    virtual void performTextSubstitutionFor(Node* note) {}
    // Sent at the end of preparing the pane.
    virtual void textPaneIsPrepared() {}
    platform::ParagraphStyle defaultParagraphStyle(Node const* note) const;
    platform::ParagraphStyle& addTabsFor(Node const* note, platform::ParagraphStyle& style) const;
    void updateSpelling(Node* note);
    void updateRightMargin();
    void updateRightMarginInRange(Range range);
    void clear();

    // The storage and the selection.
    platform::AttributedString const& textStorage() const { return text_; }
    std::size_t length() const { return text_.Utf16Length(); }
    Range all() const { return {0, length()}; }
    Range selectionRange() const { return selection_; }
    bool selectionIsEmpty() const { return selection_.length == 0; }
    bool hasSelection() const { return !selectionIsEmpty(); }
    std::string selectedText() const;
    void setSelectedRange(Range range);
    void restoreSelection(Range range) { setSelectedRange(range); }
    // Links the text carries: each mark puts its token over its span.
    struct LinkMark {
        Range range;
        std::shared_ptr<platform::LinkToken const> token;
    };
    // Takes every link token out of the text, then puts the marks in; no text change.
    void markLinks(std::vector<LinkMark> const& marks);
    // The user's edit: replaces the range by the text in the typing attributes.
    void replaceCharacters(Range range, std::string_view text);
    void insert(std::string_view text) { replaceCharacters(selection_, text); }
    // What the user types: the edit, then the substitutions that are on (smart quotes, dashes,
    // link detection). True when a substitution changed the text beyond the typed characters.
    bool typeCharacters(Range range, std::string_view text);
    // The standard paste of the clipboard's text (plain text comes in the typing attributes),
    // then the right margin unless the paste was large.
    void paste(platform::AttributedString const& pasted);
    // The standard paste of a picture: it stands at the selection as one attachment character.
    void pastePicture(std::shared_ptr<platform::Attachment const> picture);

    // The view's settings as the shell shows them.
    bool isEditable() const { return editable_; }
    platform::TextAttributes const& typingAttributes() const { return typing_; }
    platform::ParagraphStyle const& defaultStyle() const { return defaultStyle_; }
    double insetWidth() const { return insetWidth_; }
    double insetHeight() const { return insetHeight_; }
    PColor backgroundColor() const { return background_; }
    PColor linkColor() const { return linkColour_; }
    bool continuousSpellChecking() const { return spellChecking_; }
    bool automaticQuoteSubstitution() const { return quotes_; }
    void setAutomaticQuoteSubstitution(bool flag) { quotes_ = flag; }
    bool automaticDashSubstitution() const { return dashes_; }
    void setAutomaticDashSubstitution(bool flag) { dashes_ = flag; }
    bool automaticLinkDetection() const { return linkDetection_; }
    void setAutomaticLinkDetection(bool flag) { linkDetection_ = flag; }
    bool rulerIsVisible() const { return shell_ != nullptr && shell_->rulerIsVisible(); }
    // The ruler belongs to this view alone, so it needs no change of focus to show its settings.
    void updateRulers();
    // What the ruler shows and edits: the settings of the selection's first paragraph, or the
    // typing settings at a caret.
    platform::ParagraphStyle rulerStyle() const;
    // Changes the settings of every paragraph the selection touches, and the typing settings.
    void changeSelectedParagraphs(std::function<void(platform::ParagraphStyle&)> const& change);
    bool automaticTextReplacement() const { return replacement_; }

    // Formatting commands.
    void changeTextColor(PColor const& colour);
    void changeHighlightColor(PColor const& colour);
    void blackText();
    void strikeThrough();
    // Bold or italic on the selection (off when its first character has it) and for typing.
    void toggleBold() { toggleTrait(&platform::TextAttributes::bold); }
    void toggleItalic() { toggleTrait(&platform::TextAttributes::italic); }
    void indentSelectedNotes() { indentBy(36); }
    void outdentSelectedNotes() { indentBy(-36); }
    void standardSize();
    void standardFont();
    void standardMargins();
    void magnify() { scaleFonts(1.125); }
    void shrink() { scaleFonts(1 / 1.125); }
    void insertShortDate() { insertDate("l"); }
    void insertShortTime() { insertDate("t"); }
    void insertShortDateTime() { insertDate("l t"); }
    void toggleContinuousSpellChecking();
    void toggleAutomaticLinkDetection();
    // A footnote of the selection: a child note made from it, or a note beside the note.
    void footnoteAsChild();
    void footnoteAsSibling();
    // Sent on to the controller.
    void getInfo();

    // Option-command with the up or down arrow moves the map's selection; true when taken.
    bool keyDown(bool up, bool down, bool option, bool command);
    // Focus arrives: the controller keeps and then restores its selection around it.
    void willBecomeFirstResponder();
    void didBecomeFirstResponder();
    // Whether the command's item is enabled, and how it reads.
    MenuItemState validateMenuItem(std::string_view selector) const;

    // The link half: marking the note's text links, revealing them while Alt and Ctrl are
    // held, following a clicked link, stepping along basic links and back through the
    // reading history, and the highlights of searched text.
    static PColor searchColor();
    virtual void addLinksFor(Node* note);
    void addLinks(std::vector<Link*> const& links);
    void removeLinks() { markLinks({}); }
    // Marking clears the old marks first.
    void updateLinksFor(Node* note) { addLinksFor(note); }
    std::size_t textLinkCount() const;
    void flagsChanged(bool option, bool command);
    void showLinks();
    void hideLinks();
    void updateLinkHighlighting(bool highlight, Node* note);
    // 2: link text is underlined thick, while links are revealed; 0: not underlined.
    int linkUnderline() const { return linkUnderline_; }
    // The click's link value: a note link's KlLink, else (null or another value) a detected
    // address, left to the platform. True when the click was taken.
    bool clickedOnLink(platform::LinkToken const* value);
    bool canNavigate() const;
    void navigateForward();
    void navigateBack();
    virtual void followLink(Node* destination);
    void highlightText(std::string const& pattern);
    void highlightRange(Range range);
    void removeHighlighting();
    bool showingLinks() const { return showingLinks_; }
    bool followLinksWhenClicked() const { return followLinksWhenClicked_; }
    bool hasSearchHighlights() const { return hasSearchHighlights_; }

protected:
    std::shared_ptr<TextPaneController> controller() const { return controller_.lock(); }
    void replaceStorage(platform::AttributedString text);
    void setEditable(bool editable) { editable_ = editable; }
    Shell* shell() const { return shell_; }

private:
    // Byte offsets of a range of the storage.
    std::size_t byteOf(std::size_t position) const { return text_.ByteOffsetOfUtf16(position); }
    std::size_t bytesOf(Range range) const { return byteOf(range.end()) - byteOf(range.location); }
    void changeRange(Range range, std::function<void(platform::TextAttributes&)> const& change);
    void didChangeText();
    void indentBy(double points);
    void toggleTrait(bool platform::TextAttributes::*trait);
    void scaleFonts(double factor);
    void insertDate(std::string const& format);
    // The substitutions after typing the text, ending at the byte offset.
    bool substitute(std::size_t end, std::string_view typed);
    bool detectLink(std::size_t end);
    // Replaces a shortcut ending at the byte offset; true when one was replaced.
    bool replaceShortcut(std::size_t& end);

    std::weak_ptr<TextPaneController> controller_;
    std::weak_ptr<Observer> observer_;
    Shell* shell_ = nullptr;
    platform::AttributedString text_;
    Range selection_;
    platform::TextAttributes typing_;
    platform::ParagraphStyle defaultStyle_;
    bool editable_ = false;
    double insetWidth_ = 0;
    double insetHeight_ = 0;
    PColor background_ = PColor(0xFFFF, 0xFFFF, 0xFFFF);
    PColor linkColour_;
    bool spellChecking_ = true;
    bool quotes_ = false;
    bool dashes_ = false;
    bool replacement_ = false;
    TextReplacements replacements_;
    bool linkDetection_ = false;
    bool showingLinks_ = false;
    bool followLinksWhenClicked_ = true;
    bool hasSearchHighlights_ = false;
    int linkUnderline_ = 0;
};

}  // namespace weft
