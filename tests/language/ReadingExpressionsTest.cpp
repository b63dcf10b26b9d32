/*
 * Checks places outside the operators where the program evaluates expressions: link guards,
 * requirements of a destination and queries of smart adornments. It also checks that a parsed
 * attribute reference keeps up with changing definitions. The fixture installs the language first,
 * since these features go through it to read their texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "language/Language.h"
#include "model/attributes/Props.h"
#include "model/document/WeftwanderFacade.h"
#include "model/expressions/Action.h"
#include "model/expressions/MatchList.h"
#include "model/links/CLink.h"
#include "model/nodes/Adornment.h"
#include "model/nodes/AdornmentList.h"
#include "model/nodes/NodeActions.h"
#include "model/nodes/NodePosition.h"
#include "tests/language/LanguageNotes.h"

namespace weft {
namespace {

class ReadingExpressions : public test::LanguageNotes {
protected:
    ReadingExpressions() { InstallLanguage(); }
    ~ReadingExpressions() override { Action::Install(nullptr); }
};

TEST_F(ReadingExpressions, GuardsAndRequirementsAreExpressions) {
    Node* page = Make("Page");
    Node* dest = Make("Dest");
    struct Case {
        std::string guard;
        bool holds;
    };
    WeftwanderFacade reading(page);
    for (Case const& c :
         std::vector<Case>{{"$Name==\"Page\"", true}, {"$Name==\"Dest\"", false}, {"$Visits>0", false}})
        EXPECT_EQ(reading.GuardSatisfied(c.guard, "w"), c.holds) << c.guard;
    // Counts a visit to the page, which turns the guard $Visits>0 true. The link made below
    // carries the same guard and needs this visit to be followed.
    reading.Visited();
    EXPECT_TRUE(reading.GuardSatisfied("$Visits>0", "w"));

    Link* link = new CLink(document.get(), "", "$Visits>0", page, dest);
    // The requirement is evaluated on the destination, not on the page being read: $Name is Dest
    // here, so Elsewhere blocks the link although its guard holds, and the later text lets it
    // through.
    dest->Set("Requirements", std::string("$Name==\"Elsewhere\""));
    EXPECT_EQ(reading.FirstBasicLink(""), nullptr);
    dest->Set("Requirements", std::string("$Name==\"Dest\""));
    EXPECT_EQ(reading.FirstBasicLink(""), link);
}

TEST_F(ReadingExpressions, ASmartAdornmentQueryIsAnExpression) {
    Node* map = Make("Map");
    Node* checked = Make("Checked", map);
    Node* plain = Make("Plain", map);
    Node* board = Adornment::Create(map, map->YoungestSon(), 0, 0, true);
    NodePosition(board).SetPosition(0, 0);
    board->SetDouble("Width", 10);
    board->SetDouble("Height", 10);
    board->Set("AgentQuery", std::string("$Checked==true"));
    board->SetDouble("AgentPriority", 0);
    // The positions contradict the query: this note starts outside the 10 by 10 board and the
    // plain one inside it. The run has to move both for the checks to pass.
    NodePosition(checked).SetPosition(40, 40);
    NodePosition(plain).SetPosition(1, 1);
    checked->SetBoolean("Checked", true);

    NodeActions(map).RunSmartAdornments();
    EXPECT_TRUE(AdornmentList(checked).OnAdornment(board));
    EXPECT_FALSE(AdornmentList(plain).OnAdornment(board));
}

// A parsed reference finds its definition once, and again whenever the names change or it
// reads a note of another document.
TEST_F(ReadingExpressions, AReferenceFollowsDefinitionsMadeOrRenamedAfterItFirstRead) {
    Node* note = Make("Note");
    std::unique_ptr<AAValue> reference = Action::Parse("$Mood", false);
    MatchList matches;
    // A name without a definition reads as its own text, dollar sign included.
    EXPECT_EQ(reference->Value(note, matches), "$Mood");

    Props* registry = document->AttributeStorage();
    Attribute* mood = registry->CreateBasicAttribute("Mood", registry->Root(), true, AttributeType::kString);
    note->Set("Mood", std::string("calm"));
    EXPECT_EQ(reference->Value(note, matches), "calm");

    ASSERT_TRUE(registry->Rename(mood, "Temper"));
    EXPECT_EQ(reference->Value(note, matches), "$Mood");

    // Here Mood exists in the second document while the first now calls it Temper. Reading the
    // notes in turn shows that a definition found in one document is not carried over to the
    // other.
    auto other = std::make_unique<Hypertext>();
    Props* otherRegistry = other->AttributeStorage();
    otherRegistry->CreateBasicAttribute("Mood", otherRegistry->Root(), true, AttributeType::kString);
    Node* elsewhere = Node::Create("Elsewhere", other->Root());
    elsewhere->Set("Mood", std::string("stormy"));
    EXPECT_EQ(reference->Value(elsewhere, matches), "stormy");
    EXPECT_EQ(reference->Value(note, matches), "$Mood");
}

}  // namespace
}  // namespace weft
