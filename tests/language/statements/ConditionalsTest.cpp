#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "language/statements/AgentActionParser.h"
#include "model/attributes/AttributeType.h"
#include "model/expressions/Action.h"
#include "model/expressions/MatchList.h"
#include "model/nodes/Node.h"
#include "tests/language/statements/StatementNotes.h"

namespace weft {
namespace {

class Conditionals : public test::StatementNotes {
protected:
    Conditionals() {
        Define("Done", AttributeType::kBoolean);
        Define("x", AttributeType::kSet);
        prototype = Append("Prototype");
        note = Append("Alpha");
        note->SetPrototype(prototype);
    }

    // Runs the action once with the fixture's bindings.
    void Run(std::string const& text) { Action::Create(text)->Apply(note, matches); }

    Node* prototype;
    Node* note;
};

TEST_F(Conditionals, IfRunsTheBranchTheConditionChooses) {
    struct Case {
        char const* condition;
        char const* branch;
    };
    Case const cases[] = {
        {"0", "else"},
        {"", "else"},
        {"false", "else"},
        {"never", "else"},
        {"\"\"", "else"},
        {"1", "then"},
        {"y", "then"},
        {"\"no\"", "then"},
        {"$Name==\"Alpha\"", "then"},
        {"$Name==\"Beta\"", "else"},
    };
    for (Case const& each : cases) {
        note->Remove("Subtitle");
        Run(std::string("if(") + each.condition + "){$Subtitle=then}else{$Subtitle=else}");
        EXPECT_EQ(note->GetString("Subtitle"), each.branch) << each.condition;
    }

    note->Set("Subtitle", std::string("before"));
    Run("if(0){$Subtitle=then}");
    EXPECT_EQ(note->GetString("Subtitle"), "before");
    // "else if" is not understood: the whole statement is dropped.
    Run("if(1){$Subtitle=one}else if(1){$Subtitle=two}");
    EXPECT_EQ(note->GetString("Subtitle"), "before");
    // Branches hold several statements.
    Run("if(1){$Subtitle=a;$Color=red}; $Checked=true");
    EXPECT_EQ(note->GetString("Subtitle"), "a");
    EXPECT_EQ(note->GetString("Color"), "red");
    EXPECT_EQ(note->GetString("Checked"), "true");
}

TEST_F(Conditionals, GroupsMatchedByTheConditionReachTheBranch) {
    Run("if(Name(A(l.)(.*))){$Subtitle=$2; $Text=$1}");
    EXPECT_EQ(note->GetString("Subtitle"), "ha");
    EXPECT_EQ(note->GetString("Text"), "lp");
}

TEST_F(Conditionals, VarBindsNamesForTheRestOfTheRun) {
    Run("var x(3), y");
    EXPECT_EQ(matches.Lookup("x"), "3");
    EXPECT_EQ(matches.Type("x"), AttributeType::kNumber);
    EXPECT_TRUE(matches.HasBinding("y"));
    EXPECT_EQ(matches.Lookup("y"), "");

    // "var x = 5" declares x empty; the "= 5" is lost.
    MatchList fresh;
    Action::Create("var z = 5")->Apply(note, fresh);
    EXPECT_TRUE(fresh.HasBinding("z"));
    EXPECT_EQ(fresh.Lookup("z"), "");

    // A later assignment rebinds the variable, and its word reads the new value.
    Action::Do(note, "var n(5); n=7; $Subtitle=n");
    EXPECT_EQ(note->GetString("Subtitle"), "7");

    // A set attribute wins over a variable of the same name.
    Run("$x=a");
    EXPECT_EQ(note->GetString("x"), "a");
    EXPECT_EQ(matches.Lookup("x"), "3");

    // Without a declaration a name that is no attribute takes nothing.
    Action::Do(note, "w=1; $Subtitle=w");
    EXPECT_EQ(note->GetString("Subtitle"), "w");

    // A backslash keeps "=" in the target's name.
    Run("var a\\=b(0); $a\\=b=1");
    EXPECT_EQ(matches.Lookup("a=b"), "1");
}

TEST_F(Conditionals, OrAssignLeavesATrueValueAlone) {
    note->Set("Done", std::string("true"));
    note->Set("Subtitle", std::string("kept"));
    Run("$Done|=false; $Subtitle|=replaced");
    EXPECT_EQ(note->GetString("Done"), "true");
    EXPECT_EQ(note->GetString("Subtitle"), "kept");

    note->Set("Done", std::string("false"));
    note->Remove("Subtitle");
    Run("$Done|=true; $Subtitle|=set");
    EXPECT_EQ(note->GetString("Done"), "true");
    EXPECT_EQ(note->GetString("Subtitle"), "set");
}

TEST_F(Conditionals, AndAssignLeavesAnInheritedValueAlone) {
    prototype->Set("Subtitle", std::string("inherited"));
    Run("$Subtitle&=own");
    EXPECT_EQ(note->GetString("Subtitle"), "inherited");
    EXPECT_EQ(prototype->GetString("Subtitle"), "inherited");

    note->Set("Subtitle", std::string("mine"));
    Run("$Subtitle&=replaced");
    EXPECT_EQ(note->GetString("Subtitle"), "replaced");
}

TEST_F(Conditionals, AnIfExpressionGivesAndAssignsTheChosenBranch) {
    struct Case {
        char const* expression;
        char const* value;
    };
    Case const cases[] = {
        {"if(1){a}else{b}", "a"}, {"if(0){a}else{b}", "b"}, {"if(1){a}", "a"},
        {"if(0){a}", ""},         {"if(1){}else{b}", ""},   {"if($Name==\"Alpha\"){$Name}", "Alpha"},
    };
    for (Case const& each : cases)
        EXPECT_EQ(Action::Evaluate(note, each.expression), each.value) << each.expression;

    note->Set("Done", std::string("true"));
    Run("$Subtitle=if($Done){yes}else{no}");
    EXPECT_EQ(note->GetString("Subtitle"), "yes");
    note->Set("Done", std::string("false"));
    Run("$Subtitle=if($Done){yes}else{no}");
    EXPECT_EQ(note->GetString("Subtitle"), "no");
    // A missing branch assigns nothing, rather than removing the value.
    Run("$Subtitle=if($Done){yes}");
    EXPECT_EQ(note->GetString("Subtitle"), "no");
    // The branch assigns as it would on its own: here it copies the prototype's colour.
    prototype->Set("Color", std::string("blue"));
    Run("$Color=if(1){Color(/Prototype)}");
    EXPECT_EQ(note->GetString("Color"), "blue");
}

TEST_F(Conditionals, NestingIsBounded) {
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "if(1){";
        text += "$Subtitle=inner";
        for (int i = 0; i < depth; ++i) text += "}";
        return text;
    };
    Run(nested(100));
    EXPECT_EQ(note->GetString("Subtitle"), "inner");
    // Too deep to parse whole: the innermost statements are dropped, and nothing crashes.
    note->Remove("Subtitle");
    Run(nested(AgentActionParser::kMaxNesting + 10));
    EXPECT_EQ(note->GetString("Subtitle"), "");
}

// A note whose every write destroys the statement that makes it, as a rule that rewrites its
// own rule text would.
class SelfDestroying : public Node {
public:
    SelfDestroying(Hypertext* document, std::unique_ptr<AAToken>& statement)
        : Node(document), statement_(statement) {}
    void Set(std::string const& name, std::string const& text) override {
        statement_.reset();
        Node::Set(name, text);
    }

private:
    std::unique_ptr<AAToken>& statement_;
};

TEST_F(Conditionals, AStatementDestroyedByItsOwnWriteStopsTheAction) {
    std::unique_ptr<AAToken> statement = AgentActionParser::Parse("$Subtitle=changed");
    ASSERT_NE(statement, nullptr);
    AAToken* running = statement.get();
    SelfDestroying target(document.get(), statement);
    EXPECT_THROW(running->Apply(&target, matches), ActionDeletedException);
    EXPECT_EQ(statement, nullptr);
    EXPECT_EQ(target.GetString("Subtitle"), "changed");
}

}  // namespace
}  // namespace weft
