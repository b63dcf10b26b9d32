/*
 * Stores action texts in attributes of notes and lets the model run them: when a child is added,
 * when a note is visited, when reading restarts and when a rule runs. Most tests set the texts
 * first, trigger them through NodeActions or WeftwanderFacade, and then read the attributes that
 * the actions wrote. The last test shares one Action among several notes and gives each run its
 * own bindings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/attributes/AttributeType.h"
#include "model/expressions/Action.h"
#include "model/expressions/MatchList.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeActions.h"
#include "model/document/WeftwanderFacade.h"
#include "tests/language/statements/StatementNotes.h"

namespace weft {
namespace {

// The places where the model runs a note's action texts.
class NoteBehaviour : public test::StatementNotes {
protected:
    // As a number, Count reads "0" while unset, which the sums below start from.
    NoteBehaviour() { Define("Count", AttributeType::kNumber); }
};

TEST_F(NoteBehaviour, AContainersOnAddSetsValuesOnANewChild) {
    Node* box = Append("Box");
    // This must be set before the child is appended. The action runs on the child, so
    // "$Name(parent)" reads "Box" and Count goes from 0 to 1 there, while the container keeps its
    // own colour.
    box->Set("OnAdd", std::string("$Color=\"red\"; $Subtitle=$Name(parent); $Count=$Count+1"));
    Node* child = Append("Child", box);
    EXPECT_EQ(child->GetString("Color"), "red");
    EXPECT_EQ(child->GetString("Subtitle"), "Box");
    EXPECT_EQ(child->GetString("Count"), "1");
    EXPECT_NE(box->GetString("Color"), "red");
}

TEST_F(NoteBehaviour, VisitAndResetActionsRunWhenReading) {
    Node* page = Append("Page");
    page->Set("BeforeVisit", std::string("$Count=10"));
    page->Set("OnVisit", std::string("$Count=$Count+1; $Subtitle=\"seen\""));
    page->Set("ResetAction", std::string("$Subtitle=\"fresh\"; $Count="));
    NodeActions(page).OnVisit();
    // BeforeVisit sets 10 and OnVisit then adds 1. In the other order the result would be 10.
    EXPECT_EQ(page->GetString("Count"), "11");
    EXPECT_EQ(page->GetString("Subtitle"), "seen");

    WeftwanderFacade(page).Restart();
    EXPECT_EQ(page->GetString("Subtitle"), "fresh");
    // "$Count=" in the reset action removes the note's own value, so the number reads 0 again.
    EXPECT_EQ(page->GetString("Count"), "0");

    // Without an OnVisit, BeforeVisit does not run either.
    Node* plain = Append("Plain");
    plain->Set("BeforeVisit", std::string("$Count=10"));
    NodeActions(plain).OnVisit();
    EXPECT_EQ(plain->GetString("Count"), "0");
}

TEST_F(NoteBehaviour, ARuleRunsOnItsNote) {
    Node* note = Append("Ruled");
    note->Set("Width", std::string("3"));
    note->Set("Rule", std::string("if($Width<10){$Width=$Width*2}"));
    NodeActions(note).RunRule();
    NodeActions(note).RunRule();
    // The width goes from 3 to 6 to 12. The third run finds 12, which is not below 10, and changes
    // nothing.
    EXPECT_EQ(note->GetString("Width"), "12");
    NodeActions(note).RunRule();
    EXPECT_EQ(note->GetString("Width"), "12");

    note->Set("RuleDisabled", std::string("true"));
    // A width of 1 meets the rule's condition and would become 2, so an unchanged 1 shows that the
    // rule did not run.
    note->Set("Width", std::string("1"));
    NodeActions(note).RunRule();
    EXPECT_EQ(note->GetString("Width"), "1");
}

TEST_F(NoteBehaviour, ARuleThatRewritesItselfFinishesItsRun) {
    Node* note = Append("Ruled");
    // The first statement replaces the rule's text while that rule is running. The second must
    // still run from the old text; the new text takes effect with the next run.
    note->Set("Rule", std::string("$Rule=\"$Subtitle=later\"; $Subtitle=sooner"));
    NodeActions(note).RunRule();
    EXPECT_EQ(note->GetString("Subtitle"), "sooner");
    EXPECT_EQ(note->GetString("Rule"), "$Subtitle=later");
    NodeActions(note).RunRule();
    EXPECT_EQ(note->GetString("Subtitle"), "later");
}

TEST_F(NoteBehaviour, OneActionRunsOnSeveralNotesWithFreshBindings) {
    Node* notes[] = {Append("A"), Append("B"), Append("C")};
    // "seen" takes the Subtitle as it is before the assignment. That is empty on these notes, so
    // only the name is stored.
    std::shared_ptr<Action> stamp = Action::Create("var seen($Subtitle); $Subtitle=$Name+seen");
    for (Node* note : notes) {
        // Declared inside the loop, so that no binding of "seen" is carried from one note to the
        // next.
        MatchList matches;
        stamp->Apply(note, matches);
    }
    EXPECT_EQ(notes[0]->GetString("Subtitle"), "A");
    EXPECT_EQ(notes[1]->GetString("Subtitle"), "B");
    EXPECT_EQ(notes[2]->GetString("Subtitle"), "C");

    for (Node* note : notes) NodeActions(note).Do("$Subtitle=$Subtitle+\"!\"");
    EXPECT_EQ(notes[2]->GetString("Subtitle"), "C!");
}

}  // namespace
}  // namespace weft
