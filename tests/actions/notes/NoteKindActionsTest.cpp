/*
 * Runs the actions that create and modify notes, separators, adornments, agents and footnotes,
 * some directly through Redo and Undo, others through UndoableLAction::UndoFor and the fixture's
 * undo manager. Undoing a creation hides the node instead of freeing it, so the tests keep the raw
 * pointer and expect a redo to bring back that very node. Creation through the manager also moves
 * the selection, which several tests follow step by step. The agent tests replace the document's
 * services first, so that agent updates are counted in the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actions/notes/MakeAdornmentAction.h"
#include "actions/notes/MakeAgentAction.h"
#include "actions/notes/MakeNoteAction.h"
#include "actions/notes/MakeSeparatorAction.h"
#include "actions/notes/ModifyAdornmentAction.h"
#include "actions/notes/ModifyAgentAction.h"
#include "actions/notes/ModifyNoteAction.h"
#include "actions/attributes/OwnValue.h"
#include "actions/undo/UndoableLAction.h"
#include "actions/notes/VeskaNoteAction.h"
#include "model/links/Link.h"
#include "model/links/NodeLinks.h"
#include "model/agents/AgentManager.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodePosition.h"
#include "model/nodes/NodeText.h"
#include "tests/actions/ActionsFixture.h"

namespace weft {
namespace {

// Logs the calls in order, so a test can check which node was announced and whether its name was
// to be edited.
struct RecordingActor : KlxActor {
    void DidCreate(Node* note, bool editName) override { told.emplace_back(note, editName); }
    std::vector<std::pair<Node*, bool>> told;
};

class NoteKindActionsTest : public test::ActionsTest {
protected:
    std::shared_ptr<RecordingActor> actor = std::make_shared<RecordingActor>();
};

TEST_F(NoteKindActionsTest, AMadeNoteTakesItsPrototypesSizeAndComesBackAsTheSameNote) {
    Node* prototype = Make("prototype");
    prototype->SetDouble("Width", 8);
    prototype->SetDouble("Height", 3);
    Node* elder = Make("elder");
    Make("younger");
    NodeSpec spec;
    spec.name = "made";
    spec.prototype = prototype;

    // UndoFor performs the action at once, so the note already stands after the elder on the next
    // line. The 7 and 9 are its position, read back after the redo.
    UndoableLAction::UndoFor(std::make_unique<MakeNoteAction>(spec, Root(), elder, 7, 9), undo,
                             "Create note");
    Node* made = elder->Brother();
    ASSERT_EQ(made->Name(), "made");
    EXPECT_EQ(made->GetPrototype(), prototype);
    // Reading 8 and 3 through GetDouble could not tell an inherited size from one written on the
    // note itself, so ownership is checked separately.
    for (char const* name : {"Width", "Height"}) EXPECT_TRUE(HasOwnValue(made, name)) << name;
    EXPECT_EQ(made->GetDouble("Width"), 8);
    EXPECT_EQ(made->GetDouble("Height"), 3);
    EXPECT_EQ(Selected(), NodeVector(made));

    undo->Undo();
    // The pointer is still used after the undo, which holds only because the note stays allocated
    // while hidden.
    EXPECT_TRUE(made->IsHidden());
    EXPECT_EQ(Selected(), NodeVector(elder));
    undo->Redo();
    EXPECT_EQ(elder->Brother(), made);
    EXPECT_FALSE(made->IsHidden());
    EXPECT_EQ(NodePosition(made).GetPosition(), SPoint(7, 9));
    EXPECT_EQ(Selected(), NodeVector(made));
}

TEST_F(NoteKindActionsTest, ASeparatorIsMarkedAndKeepsItsOwnSize) {
    Node* prototype = Make("prototype");
    prototype->SetDouble("Width", 8);
    NodeSpec spec;
    spec.name = "line";
    spec.prototype = prototype;
    // With a null elder the separator becomes the first child, which is how Root()->Son() finds it
    // below.
    MakeSeparatorAction action(spec, Root(), nullptr);
    action.Redo();
    Node* separator = Root()->Son();
    ASSERT_EQ(separator->Name(), "line");
    EXPECT_TRUE(separator->GetBoolean("Separator"));
    // Unlike a made note, a separator does not take over the prototype's width of 8 as its own
    // value.
    EXPECT_FALSE(HasOwnValue(separator, "Width"));
    action.Undo();
    EXPECT_TRUE(separator->IsHidden());
}

TEST_F(NoteKindActionsTest, ModifyingSettingsAndUndoingWritesTheOldSettingsBack) {
    Node* note = Make("note");
    note->Set("Color", std::string("red"));
    NodeSpec spec(note);
    spec.color = "blue";
    spec.name = "renamed";
    // The note is still red and called "note" when the action is built, and those are the settings
    // Undo must write back.
    ModifyNoteAction modify(note, spec);
    modify.Redo();
    EXPECT_EQ(note->GetString("Color"), "blue");
    EXPECT_EQ(note->Name(), "renamed");
    modify.Undo();
    EXPECT_EQ(note->GetString("Color"), "red");
    EXPECT_EQ(note->Name(), "note");

    Node* adornment = NodeMaker(Root()).MakeAdornment("zone", Root(), note);
    AdornmentSpec look(adornment);
    look.color = "green";
    ModifyAdornmentAction tint(adornment, look);
    tint.Redo();
    EXPECT_EQ(adornment->GetString("Color"), "green");
    tint.Undo();
    // The test never set the adornment's first colour, so it can only check that green is gone
    // again.
    EXPECT_NE(adornment->GetString("Color"), "green");
}

TEST_F(NoteKindActionsTest, ANewAdornmentGoesBeforeTheFirstAdornmentElseLast) {
    Node* plain = Make("plain");
    Make("a", plain);
    Node* b = Make("b", plain);
    Node* withAdornments = Make("with");
    Node* x = Make("x", withAdornments);
    Node* first = NodeMaker(Root()).MakeAdornment("first", withAdornments, x);
    Make("y", withAdornments);  // after the adornment among the children

    AdornmentSpec spec;
    spec.name = "zone";
    // A null elder leaves the place to the action. This parent holds a and b but no adornment, so
    // the zone goes last, after b.
    MakeAdornmentAction last(spec, plain, nullptr, 1, 1, actor);
    last.Redo();
    ASSERT_EQ(b->Brother()->Name(), "zone");
    Node* zone = b->Brother();
    EXPECT_TRUE(zone->IsAdornment());
    // The spec names no size, so 5 by 5 is what the action gives by itself.
    EXPECT_EQ(zone->GetDouble("Width"), 5);
    EXPECT_EQ(zone->GetDouble("Height"), 5);

    // Here the children are x, first, y. The new adornment must land between x and first, giving
    // x, made, first, y, and not at the end after y.
    auto before = std::make_unique<MakeAdornmentAction>(spec, withAdornments, nullptr, 2, 2, actor);
    UndoableLAction::UndoFor(std::move(before), undo, "Create Adornment");
    Node* made = first->ElderBrother();
    // Had nothing been inserted, the elder brother of first would still be x, and the checks below
    // would examine the wrong node.
    ASSERT_NE(made, x);
    EXPECT_EQ(made->ElderBrother(), x);
    undo->Undo();
    EXPECT_TRUE(made->IsHidden());
    undo->Redo();
    EXPECT_EQ(first->ElderBrother(), made);
    // Each first creation reports true, the redo reports false so that the name is not opened for
    // editing again, and the undo reports nothing.
    EXPECT_EQ(actor->told, (std::vector<std::pair<Node*, bool>>{{zone, true}, {made, true}, {made, false}}));
}

// Counts the updates of every agent at once.
class CountingAgents : public AgentManager {
public:
    explicit CountingAgents(int* all) : all_(all) {}
    // Only counts the request; no query is evaluated in these tests.
    void UpdateNow(Hypertext*) override { ++*all_; }

private:
    // Points at the fixture's counter, so a test reads the count without having to reach the
    // manager.
    int* all_;
};

class AgentActionsTest : public NoteKindActionsTest {
protected:
    class Services : public test::ActionsServices {
    public:
        explicit Services(int* all) : all_(all) {}
        // Every manager made here shares the one counter, whichever document asks for it.
        std::shared_ptr<AgentManager> MakeAgentManager() const override {
            return std::make_shared<CountingAgents>(all_);
        }

    private:
        int* all_;
    };

    // The order matters: the base fixture's document goes first, then the new services are
    // installed, and only then is the replacement built, so that its agent manager comes from
    // them. The new document needs its preferences set again.
    AgentActionsTest() {
        document.reset();
        DocumentServices::Install(std::make_shared<Services>(&updatesOfAll));
        document = std::make_unique<Hypertext>();
        document->SetPreferences(settings);
    }

    int updatesOfAll = 0;
};

TEST_F(AgentActionsTest, ACreatedAgentComesBackAsTheSameAgentAndItsNameIsEditedOnce) {
    Node* elder = Make("elder");
    AgentSpec spec(document.get());
    spec.name = "agent";
    spec.query = "$Color==\"red\"";
    UndoableLAction::UndoFor(std::make_unique<MakeAgentAction>(spec, Root(), elder, 4, 5, actor), undo,
                             "Create agent");
    Node* agent = elder->Brother();
    ASSERT_NE(agent, nullptr);
    EXPECT_TRUE(agent->IsAgent());
    EXPECT_EQ(agent->Name(), "agent");
    EXPECT_EQ(agent->GetString("AgentQuery"), spec.query);

    undo->Undo();
    EXPECT_TRUE(agent->IsHidden());
    EXPECT_EQ(Selected(), NodeVector(elder));
    undo->Redo();
    EXPECT_EQ(elder->Brother(), agent);
    EXPECT_EQ(NodePosition(agent).GetPosition(), SPoint(4, 5));
    // As with adornments, only the first creation asks for the name to be edited; the redo passes
    // false.
    EXPECT_EQ(actor->told, (std::vector<std::pair<Node*, bool>>{{agent, true}, {agent, false}}));
}

TEST_F(AgentActionsTest, UndoingAnAgentChangeRestoresTheOldQueryAndUpdatesEveryAgent) {
    AgentSpec spec(document.get());
    spec.name = "agent";
    spec.query = "$Color==\"red\"";
    // The actor may be null; the agent is then made without anyone being told.
    MakeAgentAction make(spec, Root(), nullptr, 0, 0, nullptr);
    make.Redo();
    Node* agent = Root()->Son();
    ASSERT_NE(agent, nullptr);

    AgentSpec changed(agent);
    changed.query = "$Color==\"blue\"";
    ModifyAgentAction modify(agent, changed);
    modify.Redo();
    EXPECT_EQ(agent->GetString("AgentQuery"), changed.query);
    // Making the agent and changing it may both have caused updates, so the count is taken here
    // and the undo must add exactly one.
    int const afterRedo = updatesOfAll;
    EXPECT_GE(afterRedo, 1);
    modify.Undo();
    EXPECT_EQ(agent->GetString("AgentQuery"), spec.query);
    EXPECT_EQ(updatesOfAll, afterRedo + 1);
}

class VeskaNoteTest : public NoteKindActionsTest {
protected:
    // The name is fixed because the fallback footnote name is built from it, and the note sits at
    // 0, 0 so that a footnote placed to its right has a positive Xpos.
    Node* TextNote(std::string const& text) {
        Node* note = Make("Chapter", nullptr, 0, 0);
        NodeText(note).SetText(text);
        return note;
    }
};

TEST_F(VeskaNoteTest, AFootnoteIsNamedByItsUtf16SpanAndLinkedBothWays) {
    // U+1D11E counts two units.
    Node* note = TextNote("a\U0001D11Eb cd");
    // Start 1 skips the "a"; the three units that follow are the two of U+1D11E and the one of
    // "b", which make up the footnote's name.
    UndoableLAction::UndoFor(std::make_unique<VeskaNoteAction>(note, 1, 3), undo, "Footnote");
    Node* footnote = note->Brother();
    ASSERT_NE(footnote, nullptr);
    EXPECT_EQ(footnote->Name(), "\U0001D11Eb");
    EXPECT_GT(footnote->GetDouble("Xpos"), 0);
    EXPECT_EQ(Selected(), NodeVector(footnote));

    auto out = NodeLinks(note).OutboundTextLinks();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out.at(0)->Name(), "note");
    EXPECT_EQ(out.at(0)->Dest(), footnote);
    // The link keeps the span in the same units the action was given: start 1, length 3.
    EXPECT_EQ(out.at(0)->GetSourceStart(), 1);
    EXPECT_EQ(out.at(0)->GetSourceLength(), 3);
    auto in = NodeLinks(note).InboundLinks();
    ASSERT_EQ(in.size(), 1u);
    // The link back runs from the footnote to the note, has its own name, and points at the start
    // of the span.
    EXPECT_EQ(in.at(0)->Name(), "note+");
    EXPECT_EQ(in.at(0)->Source(), footnote);
    EXPECT_EQ(in.at(0)->GetDestStart(), 1);

    // The action chose this place, so it is read before the undo to have something to compare with
    // after the redo.
    SPoint place = NodePosition(footnote).GetPosition();
    undo->Undo();
    EXPECT_TRUE(footnote->IsHidden());
    EXPECT_EQ(Selected(), NodeVector(note));
    undo->Redo();
    EXPECT_EQ(note->Brother(), footnote);
    EXPECT_EQ(NodePosition(footnote).GetPosition(), place);
    EXPECT_EQ(Selected(), NodeVector(footnote));
}

TEST_F(VeskaNoteTest, NamesNeverHoldHalfACharacterAndAnEmptySpanNamesTheNote) {
    struct Case {
        int start;
        int length;
        char const* name;
    };
    // The units are a at 0, U+1D11E at 1 and 2, b at 3, the space at 4, c at 5 and d at 6. So 0+2
    // ends inside the pair and drops its first half, 2+2 starts inside it and drops the second,
    // and 2+1 has nothing left, giving an empty name. A zero length or a negative start falls back
    // to the note's name, and 3+40 is clipped at the end of the text.
    for (Case const& c : {Case{0, 2, "a"}, Case{2, 2, "b"}, Case{2, 1, ""}, Case{0, 0, "Note for Chapter"},
                          Case{-1, 4, "Note for Chapter"}, Case{3, 40, "b cd"}}) {
        // A fresh note each round, so the brother checked below is this round's footnote.
        Node* note = TextNote("a\U0001D11Eb cd");
        VeskaNoteAction action(note, c.start, c.length);
        action.Redo();
        ASSERT_NE(note->Brother(), nullptr);
        EXPECT_EQ(note->Brother()->Name(), c.name) << c.start << "+" << c.length;
    }
}

TEST_F(VeskaNoteTest, AFootnoteInsideTheNoteFollowsTheElderAndTheRootMakesNone) {
    Node* note = TextNote("text");
    Node* elder = Make("elder", note, 3, 4);
    // This form takes an elder among the note's own children, so the footnote goes inside the
    // note, right of the elder at x 3.
    VeskaNoteAction inside(note, elder, 0, 2);
    inside.Redo();
    EXPECT_EQ(Children(note), (std::vector<std::string>{"elder", "te"}));
    EXPECT_GT(elder->Brother()->GetDouble("Xpos"), 3);

    // The count shows that no hidden node is left behind either, and that Undo copes with a Redo
    // that made nothing.
    int before = document->CellCount();
    VeskaNoteAction forRoot(Root(), 0, 0);
    forRoot.Redo();
    forRoot.Undo();
    EXPECT_EQ(document->CellCount(), before);
}

}  // namespace
}  // namespace weft
