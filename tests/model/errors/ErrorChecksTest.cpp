/*
 * Checks a document for broken queries, actions, display expressions and export templates, and
 * compares what lands in its error list. A typical test builds notes, some broken and some that
 * must stay unreported, runs a check through a temporary reporter and reads the list back as rows
 * of kind, note name and message. Several then mend the cause and recheck or scan again to see the
 * rows go. The action language and the exporter are installed globally, so a test swaps them in
 * mid-run and the fixture's destructor puts the defaults back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "model/errors/ExportEligibility.h"
#include "model/errors/HypertextError.h"
#include "model/errors/KlxError.h"
#include "model/expressions/Action.h"
#include "model/nodes/NodeMaker.h"
#include "tests/model/errors/ErrorsFixture.h"

namespace weft::test {
namespace {

// What a row says: kind, the note's name and the text shown.
using Record = std::tuple<int, std::string, std::string>;

// Every note is exported, or none is, and may be, or not.
class TestExport : public ExportEligibility {
public:
    bool WillBeExported(Node const*) const override { return willBe; }
    bool CanBeExported(Node const*) const override { return can; }
    // The two answers can be flipped between calls: the check is tried with willBe false, the
    // recheck with can false.
    bool willBe = true;
    bool can = true;
};

// The action language with every action text valid, as statements that parse will be.
class RunnableActions : public ActionLanguage {
public:
    // Never null, whatever the text, so an action that was reported as unparseable counts as
    // runnable once this language is installed.
    std::shared_ptr<Action> Compile(std::string const&) override { return std::make_shared<Runs>(); }
    std::unique_ptr<AAValue> ParseExpression(std::string const& text, bool caseSensitive) override {
        return Language().ParseExpression(text, caseSensitive);
    }

private:
    class Runs : public Action {
    public:
        void Apply(Node*, MatchList&) override {}
    };
};

class ErrorChecksTest : public ErrorsTest {
protected:
    // The exporter and the runnable language are locals of the test body and are gone by now.
    // Replacing them here, ahead of the base destructor, means the document is torn down with
    // neither of them installed.
    ~ErrorChecksTest() override {
        ExportEligibility::Install(nullptr);
        InstallLanguage();
    }

    // Flattens the list in row order so that one comparison covers count, order and content. A
    // record about no note gets an empty name instead of a null dereference.
    std::vector<Record> Records() const {
        std::vector<Record> records;
        for (int row = 0; row < errors->Count(); ++row) {
            Node* note = errors->GetNode(row);
            records.emplace_back(errors->Error(row)->Kind(), note != nullptr ? note->Name() : "",
                                 errors->Message(row));
        }
        return records;
    }

    // Each call makes a new reporter. Nothing is lost between calls, because the results live in
    // the document's error list.
    HypertextError Reporter() const { return HypertextError(document.get()); }
};

TEST_F(ErrorChecksTest, AgentsWithoutQueriesUnlessTheyArePrototypes) {
    Node* agent = MakeAgent("Agent");
    MakeAgent("Prototype")->SetBoolean("IsPrototype", true);
    MakeAgent("Asking")->Set("AgentQuery", std::string("$Checked"));
    Make("Note");

    Reporter().AgentsWithoutQueries();
    EXPECT_EQ(Records(),
              (std::vector<Record>{
                  {2, "Agent", "This agent has no query, or its query can\u2019t be understood."}}));

    // Entering a query fixes it at the next scan.
    agent->Set("AgentQuery", std::string("$Checked"));
    // The scan drops the fixed row by itself, with no separate Recheck, and finds nothing new
    // about the other notes.
    Reporter().PeriodicScan();
    EXPECT_EQ(Records(), std::vector<Record>{});
}

TEST_F(ErrorChecksTest, QueriesOfAgentsAndAdornmentsThatDoNotParse) {
    Node* agent = MakeAgent("Agent");
    agent->Set("AgentQuery", std::string("$NoSuchAttribute==1"));
    MakeAgent("Good")->Set("AgentQuery", std::string("$Checked==true"));
    MakeAdornment("Smart")->Set("AgentQuery", std::string("$NoSuchAttribute"));
    MakeAdornment("Plain");
    // Only agents and adornments run queries.
    Make("Note")->Set("AgentQuery", std::string("$NoSuchAttribute"));

    // Both broken queries give the same message although their texts differ: the argument is the
    // parser's complaint, not the query.
    Reporter().UnparseableQueries();
    std::string const message =
        "This note\u2019s $AgentQuery cannot be parsed: No attribute named $NoSuchAttribute";
    EXPECT_EQ(Records(), (std::vector<Record>{{5, "Agent", message}, {5, "Smart", message}}));

    // A query taken away leaves nothing to parse.
    agent->Set("AgentQuery", std::string());
    // The agent's record goes because its query is now empty; the adornment's query is untouched,
    // so its record stays.
    errors->Recheck();
    EXPECT_EQ(Records(), (std::vector<Record>{{5, "Smart", message}}));
}

TEST_F(ErrorChecksTest, AgentActionsThatCannotRun) {
    // Three cases: a broken action on an agent, an agent with no action, and the same broken text
    // on a plain note, where it is not an agent's action and goes unreported.
    Node* agent = MakeAgent("Agent");
    agent->Set("AgentAction", std::string("$Color & red"));
    MakeAgent("Idle");
    Make("Note")->Set("AgentAction", std::string("$Color & red"));

    // A text that is no statement cannot run.
    Reporter().UnparseableAgentActions();
    EXPECT_EQ(
        Records(),
        (std::vector<Record>{{4, "Agent", "This agent\u2019s $AgentAction cannot be parsed: $Color & red"}}));

    // Once the action runs, the recheck drops the record and the check finds nothing.
    RunnableActions runnable;
    Action::Install(&runnable);
    // The text has not changed, so the record can go only if it is judged against the language
    // installed now, not the one in force when it was added.
    errors->Recheck();
    EXPECT_EQ(Records(), std::vector<Record>{});
    Reporter().UnparseableAgentActions();
    EXPECT_EQ(Records(), std::vector<Record>{});
}

TEST_F(ErrorChecksTest, OwnOnAddActionsThatCannotRunLeavingAliasesAndInheritorsAlone) {
    Node* prototype = Make("Prototype");
    prototype->Set("OnAdd", std::string("$Color & red"));
    // The inheritor and the alias share the prototype's $OnAdd, yet one record is expected, on the
    // note that holds the text and where it can be mended.
    Make("Inheritor")->SetPrototype(prototype);
    NodeMaker(document.get()).MakeAlias(prototype);

    Reporter().UnparseableOnAddActions();
    EXPECT_EQ(
        Records(),
        (std::vector<Record>{{6, "Prototype", "This note\u2019s $OnAdd cannot be parsed: $Color & red"}}));

    RunnableActions runnable;
    Action::Install(&runnable);
    // Reset empties the list first, so the result below depends on the check alone and not on a
    // recheck.
    errors->Reset();
    Reporter().UnparseableOnAddActions();
    EXPECT_EQ(Records(), std::vector<Record>{});
}

TEST_F(ErrorChecksTest, OwnDisplayExpressionsThatDoNotParse) {
    Node* prototype = Make("Prototype");
    prototype->Set("DisplayExpression", std::string("$Name+$NoSuchAttribute"));
    Make("Inheritor")->SetPrototype(prototype);
    Make("Good")->Set("DisplayExpression", std::string("$Name+\"!\""));

    Reporter().UnparseableDisplayExpressions();
    EXPECT_EQ(
        Records(),
        (std::vector<Record>{{7, "Prototype",
                              "This note\u2019s $DisplayExpression cannot be parsed: No attribute named "
                              "$NoSuchAttribute"}}));

    // Still broken, it stays through rechecks; inherited instead of its own, it goes.
    errors->Recheck();
    EXPECT_EQ(errors->Count(), 1);
    Node* shared = Make("Shared");
    shared->Set("DisplayExpression", std::string("$NoSuchAttribute"));
    prototype->SetPrototype(shared);
    // The value the note now inherits from Shared is just as broken, but it is no longer its own,
    // so the record goes. Shared gets no record either, because a recheck judges existing records
    // and looks for no new ones.
    prototype->Remove("DisplayExpression");
    errors->Recheck();
    EXPECT_EQ(Records(), std::vector<Record>{});
}

TEST_F(ErrorChecksTest, ExportTemplatesThatNameNoNote) {
    TestExport exporter;
    ExportEligibility::Install(&exporter);
    document->Root()->Set("HTMLExportTemplate", std::string("/Templates/page"));
    Node* templates = Make("Templates");
    Make("page", templates);
    Make("article", templates);
    struct Case {
        char const* note;
        char const* path;
    };
    // Of these four only the first is reported. The next two name notes made above, and the text
    // none is accepted though no note has that path.
    Case const cases[] = {
        {"Missing", "/Templates/missing"},
        {"Root's", "/Templates/page"},
        {"Found", "/Templates/article"},
        {"None", "none"},
    };
    for (auto const& [name, path] : cases) Make(name)->Set("HTMLExportTemplate", std::string(path));
    Node* prototype = Make("Missing too");
    // Reported for the prototype, which holds the path itself, and not for the inheritor.
    prototype->Set("HTMLExportTemplate", std::string("/elsewhere"));
    Make("Inheritor")->SetPrototype(prototype);

    Reporter().MissingTemplates();
    EXPECT_EQ(Records(), (std::vector<Record>{{11, "Missing", "Missing export template: /Templates/missing"},
                                              {11, "Missing too", "Missing export template: /elsewhere"}}));

    // Making the template, or the note no longer exportable, fixes it.
    Make("missing", templates);
    // No note was made at /elsewhere, so the record of "Missing too" can go only because the note
    // may no longer be exported.
    exporter.can = false;
    errors->Recheck();
    EXPECT_EQ(Records(), std::vector<Record>{});

    // Notes that will not be exported are not checked.
    exporter.willBe = false;
    Reporter().MissingTemplates();
    EXPECT_EQ(Records(), std::vector<Record>{});
}

// Needs no exporter to be installed, a state the fixture's destructor restores after each test.
// The path names no note, yet nothing is reported.
TEST_F(ErrorChecksTest, WithoutAnExporterNoTemplateIsMissing) {
    Make("Missing")->Set("HTMLExportTemplate", std::string("/Templates/missing"));
    Reporter().MissingTemplates();
    EXPECT_FALSE(errors->HasErrors());
}

TEST_F(ErrorChecksTest, RepeatedScansAddNoDuplicatesAndKeepDismissedRecordsOut) {
    MakeAgent("Agent");
    Make("Note")->Set("DisplayExpression", std::string("$NoSuchAttribute"));
    Reporter().PeriodicScan();
    ASSERT_EQ(errors->Count(), 2);
    // Taken after the first scan, so the comparison below shows that a scan finding the same two
    // errors does not notify the controller.
    int const updates = controller.updates;

    Reporter().PeriodicScan();
    EXPECT_EQ(errors->Count(), 2);
    EXPECT_EQ(controller.updates, updates);

    // Row 0 is the agent's missing query. The agent still has none, so the next scan finds it
    // again, and the list must refuse it while the note's record stays.
    errors->Dismiss(0);
    Reporter().PeriodicScan();
    EXPECT_EQ(Records(),
              (std::vector<Record>{{7, "Note",
                                    "This note\u2019s $DisplayExpression cannot be parsed: No attribute "
                                    "named $NoSuchAttribute"}}));
}

TEST_F(ErrorChecksTest, OpeningEmptiesTheListAndTheFirstScanFillsIt) {
    MakeAgent("Agent");
    errors->Add(KlxError::TestError());
    // The startup scan empties the list without looking for errors: the agent already lacks a
    // query here, but its row appears with the periodic scan.
    Reporter().StartupScan();
    EXPECT_FALSE(errors->HasErrors());
    Reporter().PeriodicScan();
    EXPECT_EQ(errors->Count(), 1);
}

}  // namespace
}  // namespace weft::test
