/*
 * Tests the note's text view within a whole text pane, from what it reads out of a note to what it
 * writes back. Shown() makes a note with attributes and selects it, which loads the view; commands
 * then act on the selected range, and At() reads the attributes at a position. Edits reach the
 * note later, through the pane's listener, so tests of stored text wait until it has nothing left
 * to write. Some tests set process-wide state, such as preferences and the Get Info opener, and
 * must put it back. The spell checker is tested by itself at the end.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "formats/document/VeskaReader.h"
#include "formats/document/VeskaWriter.h"
#include "formats/settings/Prefs.h"
#include "foundation/richtext/Rtf.h"
#include "foundation/richtext/Rtfd.h"
#include "foundation/time/STime.h"
#include "model/links/KlLink.h"
#include "model/links/Link.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeLook.h"
#include "model/reading/HTPath.h"
#include "tests/textpane/TextPaneFixture.h"
#include "textpane/GetInfoOpener.h"
#include "textpane/SpellChecker.h"
#include "textpane/TextLinks.h"

namespace weft {
namespace {

class KlxTextViewTest : public test::TextPaneTest {
protected:
    // A note shown in the pane, its attributes set first.
    Node* Shown(std::string const& text,
                std::vector<std::pair<std::string, std::string>> const& attributes = {}) {
        Node* note = Note("N", text);
        for (auto const& [name, value] : attributes) NodeFacade(note).Set(name, value);
        Select({note});
        return note;
    }
    platform::TextAttributes At(std::size_t position) const {
        return view->textStorage().AttributesAt(view->textStorage().ByteOffsetOfUtf16(position));
    }
};

TEST_F(KlxTextViewTest, RichTextWinsOverRtfAndPlainTextTakesTheNotesFontAndColour) {
    Node* note = Note("N");
    // Both rich forms are stored with different words, so the text shown tells which one was read.
    NodeText(note).SetRTF(platform::WriteRtf(platform::AttributedString("from rtf")));
    NodeText(note).SetRTFD(platform::WriteRtfd(platform::AttributedString("from rtfd")));
    Select({note});
    EXPECT_EQ(view->textStorage().Text(), "from rtfd");

    Node* plain = Note("P", "plain");
    NodeFacade(plain).Set("TextColor", "#0000ff");
    NodeFacade(plain).Set("TextFont", "Georgia");
    Select({plain});
    EXPECT_EQ(view->textStorage().Text(), "plain");
    EXPECT_EQ(At(0).fontFamily, "Georgia");
    EXPECT_EQ(At(0).colour, PColor(0, 0, 0xFFFF));
    EXPECT_EQ(At(0).paragraph.tailIndent, KlxTextView::kRightMargin);
}

TEST_F(KlxTextViewTest, LineSpacingIsFlooredInTheTextButNotInTheDefaultStyle) {
    struct Case {
        const char* lineSpacing;
        double inText;
        double inDefaultStyle;
    };
    // The spacing is the part of the percentage above 100, applied to the 12 point size: 150 gives
    // 0.5 * 12 = 6. For 80 it is -0.2 * 12 = -2.4, which the default style keeps and the text
    // raises to 0.
    const Case cases[] = {{"100", 0, 0}, {"150", 6, 6}, {"80", 0, -2.4}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.lineSpacing);
        Node* note = Shown("text", {{"LineSpacing", c.lineSpacing}, {"TextFontSize", "12"}});
        EXPECT_DOUBLE_EQ(At(0).paragraph.lineSpacing, c.inText);
        EXPECT_DOUBLE_EQ(view->defaultParagraphStyle(note).lineSpacing, c.inDefaultStyle);
    }
}

TEST_F(KlxTextViewTest, TabsAddUpInInches) {
    struct Case {
        const char* tabs;
        std::vector<double> stops;
    };
    // Each number is a distance from the stop before it, at 72 points to the inch: 1;1;2 gives 72,
    // 144 and 288. A word that is no number adds nothing but still yields a stop, hence 72 twice.
    const Case cases[] = {
        {"1;1;2", {72, 144, 288}}, {"0.5;0.5", {36, 72}}, {"", {}}, {"1;wide;1", {72, 72, 144}}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.tabs);
        Node* note = Shown("a\tb", {{"Tabs", c.tabs}});
        EXPECT_EQ(view->defaultParagraphStyle(note).tabStops, c.stops);
        EXPECT_EQ(view->typingAttributes().paragraph.tabStops, c.stops);
    }
}

TEST_F(KlxTextViewTest, TheNotesMarginsAndBackgroundSetTheInsets) {
    Shown("text", {{"LeftMargin", "2"}, {"TextBackgroundColor", "#ffff00"}});
    EXPECT_EQ(view->insetWidth(), 24);
    EXPECT_EQ(view->insetHeight(), 20);
    EXPECT_EQ(view->backgroundColor(), PColor(0xFFFF, 0xFFFF, 0));
}

TEST_F(KlxTextViewTest, ParagraphAndFontCommandsFollowTheirRules) {
    Node* note = Shown("first line\nsecond", {{"TextFontSize", "14"}, {"TextFont", "Georgia"}});
    // Outdent never goes below 0.
    view->setSelectedRange({0, 3});
    // Indenting works on the whole paragraph that the selection touches. The first one takes up
    // positions 0 to 10 with its line break, so position 12 is in the second.
    view->indentSelectedNotes();
    EXPECT_EQ(At(0).paragraph.headIndent, 36);
    EXPECT_EQ(At(12).paragraph.headIndent, 0);  // the next paragraph keeps its indent
    // The first outdent goes from 36 back to 0, and the second would give -36 without the floor.
    view->outdentSelectedNotes();
    view->outdentSelectedNotes();
    EXPECT_EQ(At(0).paragraph.headIndent, 0);

    // At the end of the text, the standard size changes nothing; the standard font changes
    // what is typed next.
    const std::size_t end = view->length();
    view->setSelectedRange({end, 0});
    view->magnify();
    // Taken after magnify, so the comparison shows that standardSize leaves both the text and the
    // typing attributes just as magnify left them.
    const platform::AttributedString before = view->textStorage();
    const platform::TextAttributes typing = view->typingAttributes();
    view->standardSize();
    EXPECT_EQ(view->textStorage(), before);
    EXPECT_EQ(view->typingAttributes(), typing);
    // The font is changed after the note was shown, so standardFont has to read the note's present
    // value.
    NodeFacade(note).Set("TextFont", "Courier");
    view->standardFont();
    EXPECT_EQ(view->typingAttributes().fontFamily, "Courier");
    EXPECT_EQ(view->textStorage(), before);

    view->setSelectedRange({0, 5});
    view->magnify();
    // One step up multiplies the size by 1.125, so 14 becomes 15.75. With a range selected,
    // standardSize does return to the note's 14.
    EXPECT_DOUBLE_EQ(At(0).fontSize, 14 * 1.125);
    view->standardSize();
    EXPECT_EQ(At(0).fontSize, 14);
}

TEST_F(KlxTextViewTest, ColourAndStrikeCommandsChangeTheSelection) {
    Node* note = Shown("struck and plain", {{"TextColor", "#0000ff"}});
    view->setSelectedRange({0, 5});
    view->strikeThrough();
    EXPECT_TRUE(At(0).strikethrough);
    view->setSelectedRange({0, 10});  // the first character is struck: the whole range clears
    view->strikeThrough();
    EXPECT_FALSE(At(0).strikethrough);
    // Position 8 was never struck. Toggling character by character would have struck it, so this
    // shows that the first character decides for the range.
    EXPECT_FALSE(At(8).strikethrough);

    view->changeTextColor(KlxTextView::kBrightRed);
    EXPECT_EQ(At(0).colour, KlxTextView::kBrightRed);
    // Despite its name the command gives the note's own TextColor, which is blue here.
    view->blackText();
    EXPECT_EQ(At(0).colour, NodeLook(note).TextColor());
    EXPECT_EQ(At(0).colour, PColor(0, 0, 0xFFFF));
    view->changeHighlightColor(KlxTextView::kRedHighlight);
    EXPECT_EQ(At(3).highlight, KlxTextView::kRedHighlight);
    // The highlight also applies to what is typed next, not just to the selected text.
    EXPECT_EQ(view->typingAttributes().highlight, KlxTextView::kRedHighlight);
}

TEST_F(KlxTextViewTest, OnlySmallPastesGetTheRightMargin) {
    Shown("start");
    view->setSelectedRange({5, 0});
    view->paste(platform::AttributedString(" small"));
    // The paste began at position 5, so position 8 lies within it. The 20000 characters below
    // replace everything, and they keep their own tail indent of 0.
    EXPECT_EQ(At(8).paragraph.tailIndent, KlxTextView::kRightMargin);
    view->setSelectedRange({0, view->length()});
    view->paste(platform::AttributedString(std::string(20000, 'x')));
    EXPECT_EQ(At(100).paragraph.tailIndent, 0);
}

TEST_F(KlxTextViewTest, TheShortDateIsTheExportForm) {
    Shown("");
    // Built with the same export format as the command, so the test contains no fixed date.
    const std::string expected = STime::Now().AsExportString("l");
    view->insertShortDate();
    EXPECT_EQ(view->textStorage().Text(), expected);
}

TEST_F(KlxTextViewTest, HighlightsTabStopsAndLinksSurviveAWriteBackAndAReload) {
    Node* target = Note("Target");
    Node* note = Shown("see Target", {{"Tabs", "1"}});
    // The word Target starts at position 4 and is 6 long.
    LinkRecord record(note, 4, 6, SRect(-1, -1, -1, -1));
    record.destination = target;
    Link* link = document->CreateLink(record);
    Select({note});
    view->setSelectedRange({0, 3});
    view->changeHighlightColor(KlxTextView::kBlueHighlight);
    // Waits for stored rich text and for a listener with nothing left to write. Reselecting sooner
    // could reload an older text.
    ASSERT_TRUE(Eventually(
        [&] { return !NodeText(note).GetRTFD().empty() && !pane->listener()->needsToInscribe(); }));
    Settle();
    // Leaving the note and selecting it again rebuilds the view from the stored text, so the marks
    // checked below have made the whole round trip.
    pane->willChangeSelection();
    Select({note});
    EXPECT_EQ(At(0).highlight, KlxTextView::kBlueHighlight);
    EXPECT_EQ(At(0).paragraph.tabStops, std::vector<double>{72});
    auto const* marked = dynamic_cast<KlLink const*>(At(5).linkToken.get());
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->link(), link);
    EXPECT_TRUE(document->HasLink(link));
}

TEST_F(KlxTextViewTest, TypingSubstitutesQuotesDashesAndDetectsLinks) {
    struct Case {
        const char* name;
        // The setter to switch on for the case. The quotes off case turns on dashes instead, so
        // its quotes must stay straight.
        void (KlxTextView::*setting)(bool);
        std::string typed;
        std::string expected;
    };
    const Case cases[] = {
        {"double quotes", &KlxTextView::setAutomaticQuoteSubstitution, "say \"hi\"", "say \u201Chi\u201D"},
        {"single quotes", &KlxTextView::setAutomaticQuoteSubstitution, "it's 'so'",
         "it\u2019s \u2018so\u2019"},
        {"dashes", &KlxTextView::setAutomaticDashSubstitution, "a--b", "a\u2014b"},
        {"quotes off", &KlxTextView::setAutomaticDashSubstitution, "\"x\"", "\"x\""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Shown("");
        view->setAutomaticQuoteSubstitution(false);
        view->setAutomaticDashSubstitution(false);
        (view.get()->*c.setting)(true);
        // Typed one character at a time, because substitution depends on what stands before: a
        // quote after a space opens, and one after a letter closes.
        for (char typed : c.typed) view->typeCharacters(view->selectionRange(), std::string(1, typed));
        EXPECT_EQ(view->textStorage().Text(), c.expected);
    }
    Shown("");
    view->setAutomaticLinkDetection(true);
    for (char typed : std::string("see www.example.org now"))
        view->typeCharacters(view->selectionRange(), std::string(1, typed));
    EXPECT_EQ(At(6).link, "http://www.example.org");
    EXPECT_EQ(At(2).link, "");
    EXPECT_EQ(At(20).link, "");
}

TEST_F(KlxTextViewTest, MenuItemsFollowTheSelectionAndTheNote) {
    Node* note = Shown("some text");
    // With nothing selected, striking through is still offered, but a footnote needs selected
    // text.
    EXPECT_TRUE(view->validateMenuItem("strikeThrough:").enabled);
    EXPECT_FALSE(view->validateMenuItem("footnoteAsChild:").enabled);
    view->setSelectedRange({0, 4});
    EXPECT_TRUE(view->validateMenuItem("footnoteAsSibling:").enabled);
    EXPECT_EQ(view->validateMenuItem("hideKeyAttributes:").title, "No Key Attributes");
    EXPECT_FALSE(view->validateMenuItem("hideKeyAttributes:").enabled);
    // The title is worked out afresh from the note each time: no key attributes, some shown, some
    // hidden.
    NodeFacade(note).Set("KeyAttributes", "Name");
    EXPECT_EQ(view->validateMenuItem("hideKeyAttributes:").title, "Hide Key Attributes");
    NodeFacade(note).Set("HideKeyAttributes", "true");
    EXPECT_EQ(view->validateMenuItem("hideKeyAttributes:").title, "Show Key Attributes");
    EXPECT_TRUE(view->validateMenuItem("applyStamp:").enabled);
    EXPECT_EQ(view->validateMenuItem("toggleRuler:").title, "Show Ruler");
}

TEST_F(KlxTextViewTest, OptionCommandArrowsMoveTheMapsSelectionAndFootnotesAreUndoable) {
    Shown("some text");
    // A bare arrow returns false and is left to others. With the last two flags set the key is
    // taken, and the map is told to move up or down.
    EXPECT_FALSE(view->keyDown(false, true, false, false));
    EXPECT_TRUE(view->keyDown(false, true, true, true));
    EXPECT_EQ(map->told.back(), "moveDown");
    EXPECT_TRUE(view->keyDown(true, false, true, true));
    EXPECT_EQ(map->told.back(), "moveUp");
    view->setSelectedRange({5, 4});
    view->footnoteAsChild();
    EXPECT_EQ(undo->UndoActionName(), "Footnote");
}

TEST_F(KlxTextViewTest, SpellingFollowsTheNoteAndIsRemembered) {
    Node* note = Shown("text", {{"NoSpelling", "true"}});
    EXPECT_FALSE(view->continuousSpellChecking());
    view->toggleContinuousSpellChecking();
    EXPECT_TRUE(view->continuousSpellChecking());
    // The toggle writes the choice to the note, so NoSpelling is now false there.
    EXPECT_FALSE(NodeFacade(note).GetBoolean("NoSpelling"));
}

TEST_F(KlxTextViewTest, TheUsersShortcutsAreReplacedWhenTypedAsWords) {
    // One shortcut to a line, with a tab before its replacement. The last two lines, one without a
    // tab and one with no shortcut, must be ignored.
    Prefs::Get().SetString(TextReplacements::kPreference,
                           "omw\tOn my way!\nty\tthank you\n(c)\t\u00A9\nno tab here\n\tno shortcut\n");
    struct Case {
        const char* typed;
        const char* expected;
        bool isTemplate = false;
    };
    // A shortcut is replaced when the character after it ends the word, be it a space, a full stop
    // or a line break. In the second pair's first case the last ty stays, because nothing has been
    // typed after it.
    const Case cases[] = {
        {"omw ", "On my way! "},          {"omw. then", "On my way!. then"},
        {"ty\nty", "thank you\nty"},      {"say (c) x", "say \u00A9 x"},
        {"nomw omwx ", "nomw omwx "},                              // only whole words
        {"no tab here ", "no tab here "}, {"omw ", "omw ", true},  // a template note replaces nothing
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.typed);
        Shown("", {{"IsTemplate", c.isTemplate ? "true" : "false"}});
        for (char typed : std::string(c.typed))
            view->typeCharacters(view->selectionRange(), std::string(1, typed));
        EXPECT_EQ(view->textStorage().Text(), c.expected);
        // The caret must follow the change in length: the 4 characters typed as omw and a space
        // become 11.
        EXPECT_EQ(view->selectionRange(), (KlxTextView::Range{view->length(), 0}));
    }
    // Preferences are shared by the whole process, so the shortcuts are cleared for the tests that
    // follow.
    Prefs::Get().SetString(TextReplacements::kPreference, "");
}

TEST_F(KlxTextViewTest, APastedPictureIsStoredInTheNotesTextAndSurvivesSavingAndReading) {
    Node* note = Shown("ab");
    // The length of 20 is given because the bytes contain a zero, at which a plain C string would
    // end after 18.
    auto picture = std::make_shared<platform::Attachment>(
        platform::Attachment{"photo.png", std::string("\x89PNG picture bytes\0\x01", 20), 40, 30});
    view->setSelectedRange({1, 0});
    view->pastePicture(picture);
    // One U+FFFC character stands for the picture in the text, so the caret moves from 1 to 2.
    EXPECT_EQ(view->textStorage().Text(), "a\uFFFCb");
    EXPECT_EQ(view->selectionRange(), (KlxTextView::Range{2, 0}));
    // The note has to hold the picture before the document is written out, or the saved copy would
    // lack it.
    ASSERT_TRUE(Eventually([&] {
        auto stored = platform::ReadRtfd(NodeText(note).GetRTFD());
        return stored && stored->Attachments().size() == 1 && !pane->listener()->needsToInscribe();
    }));

    std::ostringstream saved;
    VeskaWriter(document.get(), VeskaRequests{}).Write(saved);
    // A second document reads the saved text, so the picture shown next can come only from the
    // file's contents.
    Veska reread(std::make_shared<test::FakeKeyring>());
    VeskaReader reader(reread.Root(), nullptr, true);
    ASSERT_TRUE(reader.Parse(saved.str())) << reader.ErrorMessage();
    Node* copy = HTPath::Get(reread.Root(), "/container/N");
    ASSERT_NE(copy, nullptr);
    Select({copy});
    EXPECT_EQ(view->textStorage().Text(), "a\uFFFCb");
    ASSERT_NE(At(1).attachment, nullptr);
    EXPECT_EQ(At(1).attachment->contents, picture->contents);
    EXPECT_EQ(At(1).attachment->fileName, "photo.png");
    EXPECT_EQ(At(1).attachment->width, 40);
    // The second document is local and dies before the fixture's pane, so the pane must stop
    // showing its note first.
    Select({});
}

TEST_F(KlxTextViewTest, GetInfoOpensAPopoverForTheShownNoteEachTime) {
    std::vector<std::string> opened;
    GetInfoOpener::Install([&](Node* note, TextPaneWidgets&, std::weak_ptr<platform::UndoManager>) {
        opened.push_back(note->Name());
    });
    Shown("text");
    std::optional<MenuItemState> const fromTitle = pane->validateCommand("getInfo:", false);
    ASSERT_TRUE(fromTitle.has_value());
    EXPECT_TRUE(fromTitle->enabled);
    view->getInfo();
    view->getInfo();
    EXPECT_EQ(opened, (std::vector<std::string>{"N", "N"}));
    EXPECT_EQ(map->told.back(), "ignoreMouseDuringPopover");
    // The installed opener refers to the local list, so it must be removed before the test ends.
    // Without an opener the command still tells the map to ignore the mouse.
    GetInfoOpener::Install(nullptr);
    map->told.clear();
    view->getInfo();
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(map->told, std::vector<std::string>{"ignoreMouseDuringPopover"});
}

}  // namespace
}  // namespace weft

namespace weft {
namespace {

TEST(SpellChecker, FindsTheWordsTheDictionaryDoesNotKnow) {
    const SpellChecker english("en_US");
    ASSERT_TRUE(english.available()) << "the en_US dictionary (hunspell-en-us) is missing";
    // The second word starts at position 28 and is 3 long. The number 42 is not reported as a
    // misspelling.
    EXPECT_EQ(english.misspelled("teh cat, 42 times, sat on a mta"),
              (std::vector<SpellChecker::Word>{{0, 3}, {28, 3}}));
    // Positions count UTF-16 units. The emoji takes two, at 4 and 5, so the misspelt word starts
    // at 7.
    EXPECT_EQ(english.misspelled("cat \U0001F60A wrold"), (std::vector<SpellChecker::Word>{{7, 5}}));
    const SpellChecker none("xx_XX");
    EXPECT_FALSE(none.available());
    // Without a dictionary nothing is reported, where treating each word as unknown would mark the
    // whole text.
    EXPECT_TRUE(none.misspelled("teh").empty());
}

}  // namespace
}  // namespace weft
