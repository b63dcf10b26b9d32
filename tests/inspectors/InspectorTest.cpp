/*
 * Tests the inspector as a whole and the helpers its panes share. A keyword picks a pane and a
 * tab, forHypertext binds a document, and update() brings the labels in line with the selection.
 * Whether the inspector should be visible is kept apart from whether its window is on screen, and
 * several tests check the two separately. The fake window counts refreshes and ended edits, which
 * shows when work is done and when it is put off.
 */
#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <cstdint>

#include "actions/attributes/OwnValue.h"
#include "inspectors/InspectorPaneController.h"
#include "inspectors/KlxInspectorController.h"
#include "model/changes/ChangeBits.h"
#include "tests/inspectors/InspectorFixture.h"

namespace weft::test {
namespace {

using Inspector = InspectorTest;
using PaneBase = InspectorTest;

// An empty undo history after a single Undo proves that the three notes shared one step. The notes
// must also lose their own value, not merely read as the default again.
TEST_F(PaneBase, OnePostCoversEverySelectedNoteAndOneUndoRestoresThemAll) {
    Open("prototype");
    Select(notes);
    InspectorPaneController& pane = inspector->currentPane();
    pane.postAttributeActionBooleanValue("Lock", true, "Set Lock");
    for (Node* note : notes) EXPECT_EQ(Value(note, "Lock"), "true");
    EXPECT_EQ(undo->UndoActionName(), "Set Lock");
    undo->Undo();
    for (Node* note : notes) EXPECT_FALSE(HasOwnValue(note, "Lock"));
    EXPECT_FALSE(undo->CanUndo());
}

// "normal" and "none" are commands here, not text to store. "normal" removes the own value and
// "none" stores an empty one; reading the value alone might not tell them apart, hence
// HasOwnValue.
TEST_F(PaneBase, NormalMakesTheNotesInheritAgainAndNoneStoresTheEmptyText) {
    Open("prototype");
    Select({notes[0], notes[1]});
    InspectorPaneController& pane = inspector->currentPane();
    pane.postAttributeAction("Subtitle", "hello", "Set Subtitle");
    pane.postAttributeAction("Subtitle", "normal", "Set Subtitle");
    EXPECT_FALSE(HasOwnValue(notes[0], "Subtitle"));
    EXPECT_FALSE(HasOwnValue(notes[1], "Subtitle"));
    pane.postAttributeAction("Subtitle", "none", "Set Subtitle");
    EXPECT_TRUE(HasOwnValue(notes[0], "Subtitle"));
    EXPECT_EQ(Value(notes[0], "Subtitle"), "");
    EXPECT_FALSE(HasOwnValue(notes[2], "Subtitle"));
}

TEST_F(PaneBase, IntegersShowGroupedAndAMixedCheckboxReadsOff) {
    // Grouping follows ICU's default locale, which is shared by the whole process, so it is set
    // for the check and put back. EXPECT rather than ASSERT lets a failed check still reach the
    // line that restores it.
    icu::Locale const before = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("en_US"), status);
    TextControl field;
    InspectorPaneController::setLabelWithInteger(field, 12345);
    EXPECT_EQ(field.text, "12,345");
    icu::Locale::setDefault(before, status);

    CheckControl box;
    box.state = CheckControl::kMixed;
    EXPECT_FALSE(InspectorPaneController::getCheckbox(box));
}

// The pane protects a field from beginEditing to endEditing. A setLabel in between leaves the
// typing alone, and the test calls it again afterwards before expecting the new text.
TEST_F(PaneBase, AFieldBeingTypedInKeepsItsTextUntilTheDocumentChanges) {
    InspectorPaneController& pane = inspector->pane(InspectorController::kText);
    TextControl field;
    field.text = "typed";
    pane.beginEditing(field);
    pane.setLabel(field, "refreshed");
    EXPECT_EQ(field.text, "typed");
    pane.endEditing(field);
    pane.setLabel(field, "refreshed");
    EXPECT_EQ(field.text, "refreshed");
}

TEST_F(Inspector, AKeywordShowsItsPaneAndTabAndBringsTheInspectorUp) {
    struct Case {
        char const* keyword;
        int segment;
        int tab;
    };
    // Neighbouring cases use different segments, so each keyword has to move the inspector away
    // from where the last one left it.
    for (Case const& c : {Case{"links", InspectorController::kDocument, 3},
                          Case{"quickstamp", InspectorController::kProperties, 1},
                          Case{"plot", InspectorController::kAppearance, 4},
                          Case{"hover", InspectorController::kText, 3},
                          Case{"sort", InspectorController::kAction, 3},
                          Case{"agents and rules", InspectorController::kStatistics, 1}}) {
        SCOPED_TRACE(c.keyword);
        Open(c.keyword);
        EXPECT_EQ(inspector->currentSegment(), c.segment);
        EXPECT_EQ(inspector->currentPane().selectedTab(), c.tab);
        EXPECT_TRUE(window.onScreen);
        EXPECT_TRUE(inspector->shouldBeVisible());
    }
}

// Keywords match by exact case: "Links" finds nothing although "links" is known. The inspector
// still comes up, on the Text pane and tab 1 that "subtitle" chose.
TEST_F(Inspector, AnUnknownOrMiscasedKeywordBringsAHiddenInspectorUpOnTheLastPane) {
    Open("subtitle");
    inspector->inspectHypertext(document.get());  // toggles it off
    // The loop is about coming back from hidden, so the test stops here if the toggle did not hide
    // the inspector.
    ASSERT_FALSE(window.onScreen);
    ASSERT_FALSE(inspector->shouldBeVisible());
    for (char const* keyword : {"Links", "nonsense"}) {
        Open(keyword);
        EXPECT_TRUE(window.onScreen);
        EXPECT_EQ(inspector->currentSegment(), InspectorController::kText);
        EXPECT_EQ(inspector->currentPane().selectedTab(), 1);
    }
}

TEST_F(Inspector, TheTitleNamesThePaneAndTheDocumentsRoot) {
    Open("links");
    EXPECT_EQ(inspector->title(), "Document: " + NodeFacade(document->Root()).DisplayName());
    Open("title");
    EXPECT_EQ(inspector->title(), "Text: " + NodeFacade(document->Root()).DisplayName());
}

// One selected note gives its name, and none or several give a count. Select alone is not relied
// on to change the label; update() follows it each time.
TEST_F(Inspector, TheNameLabelNamesTheSelectionOrTheWholeDocument) {
    Open("title");
    Select({notes[1]});
    inspector->update();
    EXPECT_EQ(inspector->nameLabel(), "B");
    EXPECT_EQ(inspector->nameLabelOpacity(), 1);
    Select({});
    inspector->update();
    EXPECT_EQ(inspector->nameLabel(), "0 notes");
    Select(notes);
    inspector->update();
    EXPECT_EQ(inspector->nameLabel(), "3 notes");
    // Three notes are still selected here, yet this pane names the document's root, at half
    // opacity, because it concerns the whole document.
    Open("system");
    EXPECT_EQ(inspector->nameLabel(), NodeFacade(document->Root()).Name());
    EXPECT_EQ(inspector->nameLabelOpacity(), 0.5);
}

TEST_F(Inspector, AHiddenInspectorNeitherRefreshesNorRetitles) {
    Open("title");
    inspector->willClose();
    // The fake window does not close itself, so the test takes it off screen after telling the
    // inspector. The title and count are read after that, as the state that must hold.
    window.onScreen = false;
    std::string const title = inspector->title();
    int const refreshes = window.refreshes;
    Select({notes[0]});
    inspector->update();
    inspector->forHypertext(document.get());
    EXPECT_EQ(inspector->title(), title);
    // The label still dates from Open, when nothing was selected, although note A is selected by
    // now.
    EXPECT_EQ(inspector->nameLabel(), "0 notes");
    EXPECT_FALSE(window.onScreen);
    EXPECT_EQ(window.refreshes, refreshes + 1);  // only the rebinding redraws the controls
}

// The figures stay empty while the inspector is hidden and while the Text pane shows. usePane then
// fills them without another forHypertext, and the count is 3 for A, B and C, so the root is not
// counted.
TEST_F(Inspector, OnlyThePaneOnScreenWorksOutItsDocumentAndAPaneCatchesUpAsItShows) {
    auto& statistics = static_cast<KlxInspectorController&>(inspector->pane(InspectorController::kStatistics));
    inspector->forHypertext(document.get());
    EXPECT_EQ(statistics.controls().noteField.text, "");
    Open("title");
    inspector->forHypertext(document.get());
    EXPECT_EQ(statistics.controls().noteField.text, "");
    inspector->usePane(InspectorController::kStatistics);
    EXPECT_EQ(statistics.controls().noteField.text, "3");
    document->Root()->AddYoungestSon(Node::Create("D", document->Root()));
    inspector->forHypertext(document.get());
    EXPECT_EQ(statistics.controls().noteField.text, "4");
}

// Unlike prepareToQuit, dontInspect leaves shouldBeVisible true. That remembered wish is what
// brings the window back once a document is bound again.
TEST_F(Inspector, ClosingADocumentsWindowEmptiesTheLabelAndTakesTheWindowOff) {
    Open("title");
    Select({notes[0]});
    inspector->dontInspect();
    inspector->update();
    EXPECT_EQ(inspector->nameLabel(), "");
    EXPECT_FALSE(window.onScreen);
    EXPECT_TRUE(inspector->shouldBeVisible());  // it comes back with the next document
    inspector->forHypertext(document.get());
    inspector->update();
    EXPECT_TRUE(window.onScreen);
}

TEST_F(Inspector, OnlyChangesTheInspectorShowsMakeItRefresh) {
    Open("title");
    Select({notes[0]});
    struct Case {
        Node* note;
        std::uint64_t bits;
        bool refresh;
    };
    // Selection and preference changes count even when they come with a note that is not selected.
    // ChangedInspector counts only for the selected note, and not when ChangedChildren comes with
    // it; with a null note it is ignored.
    for (Case const& c : {Case{notes[1], ChangedSelection, true}, Case{notes[1], ChangedPrefs, true},
                          Case{notes[0], ChangedChildren | ChangedInspector, false},
                          Case{notes[0], ChangedInspector, true}, Case{notes[1], ChangedInspector, false},
                          Case{nullptr, ChangedInspector, false}, Case{notes[0], ChangedNode, false}}) {
        SCOPED_TRACE(c.bits);
        EXPECT_EQ(inspector->isLayoutNeededFor(c.note, c.bits), c.refresh);
    }
    // The selection rule first ends the edit under way.
    EXPECT_EQ(window.endedEdits, 2);
}

TEST_F(Inspector, TheLastDocumentClosingHidesAVisibleInspector) {
    Open("title");
    inspector->prepareToQuit();
    EXPECT_FALSE(window.onScreen);
    EXPECT_FALSE(inspector->shouldBeVisible());
    // A second call on a hidden inspector must leave it hidden, so this is a one-way step and not
    // a toggle like inspectHypertext.
    inspector->prepareToQuit();
    EXPECT_FALSE(window.onScreen);
}

// The program makes the window only when the inspector first comes on screen, by either way of
// bringing it up; being bound, refreshed or updated while hidden makes none, nor works out a
// pane's figures.
TEST_F(Inspector, AWindowMadeOnFirstNeedComesUpRefreshedAndIsMadeOnce) {
    // Each way of bringing the inspector up needs a new one, since a window once made is kept.
    for (bool byKeyword : {true, false}) {
        SCOPED_TRACE(byKeyword);
        auto fresh = std::make_shared<InspectorController>();
        auto& statistics = static_cast<KlxInspectorController&>(fresh->pane(InspectorController::kStatistics));
        FakeInspectorWindow made;
        int makes = 0;
        // The maker hands over the window by calling setWindow itself. It is stored inside the
        // inspector and captures fresh by reference; a copy of the shared pointer would make the
        // inspector own itself and never be freed.
        fresh->setWindowMaker([&] {
            ++makes;
            fresh->setWindow(&made);
        });
        fresh->forHypertext(document.get());
        fresh->update();
        fresh->redraw();
        EXPECT_EQ(makes, 0);
        EXPECT_EQ(statistics.controls().noteField.text, "");
        if (byKeyword)
            fresh->inspect("title", document.get());
        else
            fresh->inspectHypertext(document.get());
        EXPECT_EQ(makes, 1);
        EXPECT_TRUE(made.onScreen);
        EXPECT_GT(made.refreshes, 0);
        // Hiding and showing again must reuse the first window, so the count of makes stays at 1.
        fresh->inspectHypertext(document.get());
        EXPECT_FALSE(made.onScreen);
        fresh->inspectHypertext(document.get());
        EXPECT_TRUE(made.onScreen);
        EXPECT_EQ(makes, 1);
        // The window is declared after the inspector and so is destroyed first; the inspector has
        // to let go of its pointer before that.
        fresh->setWindow(nullptr);
    }
}

}  // namespace
}  // namespace weft::test
