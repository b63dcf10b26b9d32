/*
 * Covers pasting notes from a clip, choosing a name from a note's text, and moving notes up or
 * down a level. NodePasteAction pastes in its constructor, so it comes out already done and
 * UndoFor merely registers it; an undo hides the pasted notes and a redo lays them in a row after
 * the elder. A document subclass reads a simple text clip, which lets the tests spell out names,
 * places and widths. The promote and demote tests call Redo and Undo directly and compare order
 * and places before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "actions/undo/MenuNames.h"
#include "actions/notes/NodeDemoteAction.h"
#include "actions/notes/NodePasteAction.h"
#include "actions/notes/NodePromoteAction.h"
#include "actions/undo/UndoableLAction.h"
#include "model/nodes/NodePosition.h"
#include "model/nodes/NodeText.h"
#include "tests/actions/ActionsFixture.h"

namespace weft {
namespace {

// Reads a clip of lines "name x y width", one note each, in the clip's order.
class ClipReadingHypertext : public Hypertext {
public:
    Node* FromScrap(std::string const& clip, Node* parent, Node* elder, NodeVector& made) override {
        made.clear();
        std::istringstream lines(clip);
        std::string name;
        double x, y, width;
        // Reading stops at the first line that does not fit. In "not a clip" the name is "not",
        // but "a" is no number, so no note is made.
        while (lines >> name >> x >> y >> width) {
            Node* note = Node::Create(name, parent, elder, x, y);
            note->SetDouble("Width", width);
            made.push_back(note);
            // Each note becomes the elder of the next; without this the later notes would be put
            // before the earlier ones.
            elder = note;
        }
        // Null, together with an empty list, tells the caller that the clip gave nothing.
        return made.size() > 0 ? made[0] : nullptr;
    }
};

class PasteActionsTest : public test::ActionsTest {
protected:
    // The document is replaced before any note is made, so elder and younger belong to the one
    // that can read clips. Their x values, 0 and 20, fix the midpoint used below.
    PasteActionsTest() {
        document = std::make_unique<ClipReadingHypertext>();
        document->SetPreferences(settings);
        elder = Make("elder", nullptr, 0, 0);
        Make("younger", nullptr, 20, 0);
    }

    static std::vector<SPoint> Places(std::vector<Node*> const& notes) {
        std::vector<SPoint> places;
        for (Node* note : notes) places.push_back(NodePosition(note).GetPosition());
        return places;
    }
    // Sorting by address makes comparisons independent of the order in which the notes were
    // selected; Sorted does the same for the expected list.
    std::vector<Node*> SelectedSorted() const {
        NodeVector selected = Selected();
        std::vector<Node*> notes(selected.begin(), selected.end());
        std::sort(notes.begin(), notes.end());
        return notes;
    }
    static std::vector<Node*> Sorted(std::vector<Node*> notes) {
        std::sort(notes.begin(), notes.end());
        return notes;
    }

    // The widths 3, 2 and 4 decide the spacing of a row; the x and y values matter only when
    // pasting at a point.
    static constexpr char const* kClip = "a 0 0 3\nb 5 5 2\nc 1 1 4\n";
    Node* elder = nullptr;
};

TEST_F(PasteActionsTest, PastedNotesFollowTheElderInARowAndUndoRedoKeepsOrderAndPlaces) {
    auto owned = std::make_unique<NodePasteAction>(kClip, Root(), elder);
    // The raw pointer serves only until the action is moved into UndoFor; the notes are copied out
    // of it first.
    NodePasteAction* action = owned.get();
    EXPECT_TRUE(action->IsDone());
    std::vector<Node*> pasted = action->Pasted();
    ASSERT_EQ(pasted.size(), 3U);
    // Halfway between elder (0) and younger (20), then each Width + 0.5 further right.
    std::vector<SPoint> const row{{10, 0}, {13.5, 0}, {16, 0}};
    // a lies at 10, b at 10 + 3 + 0.5 = 13.5 and c at 13.5 + 2 + 0.5 = 16. The clip's own
    // coordinates play no part here.
    EXPECT_EQ(Places(pasted), row);
    EXPECT_EQ(Children(Root()), (std::vector<std::string>{"elder", "a", "b", "c", "younger"}));
    EXPECT_EQ(SelectedSorted(), Sorted(pasted));

    UndoableLAction::UndoFor(std::move(owned), undo, menu::Paste());  // done already: nothing moves
    EXPECT_EQ(Places(pasted), row);

    undo->Undo();
    EXPECT_EQ(Children(Root()), (std::vector<std::string>{"elder", "younger"}));
    EXPECT_EQ(Selected(), NodeVector(elder));
    // The undo takes the notes out of the tree without freeing them, so these pointers can be
    // followed and the redo can put the same notes back.
    for (Node* note : pasted) EXPECT_TRUE(note->IsHidden());

    undo->Redo();
    EXPECT_EQ(Children(Root()), (std::vector<std::string>{"elder", "a", "b", "c", "younger"}));
    EXPECT_EQ(Places(pasted), row);
    EXPECT_EQ(SelectedSorted(), Sorted(pasted));
}

TEST_F(PasteActionsTest, PastingAtAPointKeepsTheClipsArrangementAndRedoLaysARow) {
    struct Case {
        SPoint point;
        std::vector<SPoint> pasted;
        std::vector<SPoint> redone;
    };
    // With the point at 30, 40 the clip's offsets are added, so b at 5, 5 lands on 35, 45. The
    // redo no longer uses those offsets: it starts a row at the point, 30, then 33.5, then 36, all
    // at y 40.
    std::vector<Case> const cases{
        {{30, 40}, {{30, 40}, {35, 45}, {31, 41}}, {{30, 40}, {33.5, 40}, {36, 40}}},
        // The origin point asks for the place next to the elder, used from the redo on.
        {{0, 0}, {{0, 0}, {5, 5}, {1, 1}}, {{10, 0}, {13.5, 0}, {16, 0}}},
    };
    for (Case const& c : cases) {
        NodePasteAction action(kClip, Root(), elder, c.point);
        std::vector<Node*> pasted = action.Pasted();
        EXPECT_EQ(Places(pasted), c.pasted) << c.point.x;
        action.Undo();
        action.Redo();
        EXPECT_EQ(Places(pasted), c.redone) << c.point.x;
        // A point changes only the coordinates; among the children the first note still follows
        // the elder.
        EXPECT_EQ(NodePosition(pasted.front()).ElderBrother(), elder);
        // Takes this case's notes out again, so the next one finds younger right after elder and
        // the midpoint is 10 once more.
        action.Undo();
    }
}

TEST_F(PasteActionsTest, AClipThatMakesNothingLeavesTheActionUndoneAndHarmless) {
    auto owned = std::make_unique<NodePasteAction>("not a clip", Root(), elder);
    EXPECT_FALSE(owned->IsDone());
    EXPECT_TRUE(owned->Pasted().empty());
    // Selects younger, because an undo that selected the elder, as a real paste's undo does, would
    // then be noticed.
    NodeSelection(Root()->Son()->Brother()).Select();
    UndoableLAction::UndoFor(std::move(owned), undo, menu::Paste());
    undo->Undo();
    EXPECT_EQ(Children(Root()), (std::vector<std::string>{"elder", "younger"}));
    EXPECT_EQ(Selected(), NodeVector(Root()->Son()->Brother()));  // the undo selects nothing
}

TEST_F(PasteActionsTest, APastedNoteDestroyedBeforeTheUndoIsSkipped) {
    UndoableLAction::UndoFor(std::make_unique<NodePasteAction>(kClip, Root(), elder), undo, menu::Paste());
    // The children are elder, a, b, c, younger, so two steps from the first child lead to b.
    Node* doomed = Root()->Son()->Brother()->Brother();
    ASSERT_EQ(doomed->Name(), "b");
    delete doomed;
    undo->Undo();
    EXPECT_EQ(Children(Root()), (std::vector<std::string>{"elder", "younger"}));
    undo->Redo();
    EXPECT_EQ(Children(Root()), (std::vector<std::string>{"elder", "a", "c", "younger"}));
    // With b gone, c moves up in the row and stands right after a: 10 + 3 + 0.5 = 13.5 instead of
    // 16.
    EXPECT_EQ(Root()->Son()->Brother()->Brother()->GetDouble("Xpos"), 13.5);
}

TEST_F(PasteActionsTest, ChooseNameKeepsTheFirstSentenceOrCutsALongOneOnACharacter) {
    // Fifty times "word " gives 250 characters, and "abcde" brings it to 255, so what is appended
    // decides where the first space beyond the limit falls.
    std::string const words255 = [] {
        std::string text;
        while (text.size() < 250) text += "word ";
        return text + "abcde";  // 255 characters, no space at the end
    }();
    std::string const e(1, '\xC3');
    std::string const accented = e + "\xA9";  // one character, two bytes
    std::string accented300;
    for (int i = 0; i < 300; ++i) accented300 += accented;
    struct Case {
        std::string text;
        std::string name;
    };
    // Outer spaces are trimmed; a full stop or question mark stays in the name, while a line break
    // does not. Without any delimiter the text is kept whole, even at 400 characters. In the
    // words255 case the full stop is at position 265, out of reach, and the first space from 256
    // on is at 257, so the name ends with "xx". The accented case keeps 256 characters of two
    // bytes each, hence 512 bytes.
    std::vector<Case> const cases{
        {"  First sentence. Second one.", "First sentence."},
        {"Is it? Yes!", "Is it?"},
        {"Line one\nline two", "Line one"},
        {"  no delimiter at all  ", "no delimiter at all"},
        {std::string(400, 'x'), std::string(400, 'x')},
        // The delimiter at position 256 is still within reach.
        {std::string(256, 'y') + ". tail", std::string(256, 'y') + "."},
        // Beyond it: cut at the first space from position 256 on.
        {words255 + "xx yyy zzz.", words255 + "xx"},
        // No space there: the first 256 characters, whole even when they are wider than a byte.
        {accented300 + ".", accented300.substr(0, 512)},
        {"\xC3\xA9t\xC3\xA9. Hiver.", "\xC3\xA9t\xC3\xA9."},
    };
    Node* note = Make("texted");
    // The empty clip makes no notes; the action is here only to call ChooseName.
    NodePasteAction action("", Root(), nullptr);
    for (Case const& c : cases) {
        NodeText(note).SetText(c.text);
        EXPECT_EQ(action.ChooseName(note), c.name) << c.text.substr(0, 40);
    }
}

// The tree is note with children a and b, followed by its brothers x and y. All places differ, so
// a mix-up after an undo would show.
class PromoteDemoteTest : public test::ActionsTest {
protected:
    PromoteDemoteTest() {
        note = Make("note", nullptr, 0, 0);
        Make("a", note, 1, 2);
        Make("b", note, 7, 2);
        Make("x", nullptr, 10, 0);
        Make("y", nullptr, 20, 3);
    }
    static std::vector<SPoint> ChildPlaces(Node const* parent) {
        std::vector<SPoint> places;
        for (Node* child = parent->Son(); child != nullptr; child = child->Brother())
            places.push_back(NodePosition(child).GetPosition());
        return places;
    }
    Node* note = nullptr;
};

TEST_F(PromoteDemoteTest, PromotedChildrenFollowTheNoteAndComeBackInOrderAndPlace) {
    // Taken before the move: the undo must restore coordinates as well as order.
    std::vector<SPoint> const places = ChildPlaces(note);
    NodePromoteAction action(note);
    action.Redo();
    // The children go directly behind their former parent, ahead of x, and keep their order.
    EXPECT_EQ(Children(Root()), (std::vector<std::string>{"note", "a", "b", "x", "y"}));
    EXPECT_EQ(note->Son(), nullptr);
    action.Undo();
    EXPECT_EQ(Children(note), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ChildPlaces(note), places);
    EXPECT_EQ(Children(Root()), (std::vector<std::string>{"note", "x", "y"}));
}

TEST_F(PromoteDemoteTest, DemotedSiblingsFollowTheChildrenAndComeBackAfterTheNote) {
    std::vector<SPoint> const places = ChildPlaces(Root());
    NodeDemoteAction action(note);
    action.Redo();
    // Every brother after the note moves, not just the next one, and they join behind the children
    // already there.
    EXPECT_EQ(Children(note), (std::vector<std::string>{"a", "b", "x", "y"}));
    EXPECT_EQ(Children(Root()), (std::vector<std::string>{"note"}));
    action.Undo();
    EXPECT_EQ(Children(Root()), (std::vector<std::string>{"note", "x", "y"}));
    // Compares the whole top level, so the note itself must not have moved either.
    EXPECT_EQ(ChildPlaces(Root()), places);
    EXPECT_EQ(Children(note), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace weft
