/*
 * Runs action texts through Action::Create with a small statement parser in place of the
 * language's own, so that splitting, validity and lifetime can be seen by themselves. The
 * fixture's parser turns each piece of text into a Recording, and applying one appends its text in
 * brackets to a binding of the MatchList passed to Apply. The tests read that binding back to
 * learn which statements ran and in what order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "language/Language.h"
#include "language/action/AATokenList.h"
#include "language/action/AgentAction.h"
#include "model/expressions/Action.h"
#include "model/expressions/MatchList.h"

namespace weft {
namespace {

// Statements that add their text to the binding "seen"; a few texts do more.
std::shared_ptr<Action>* gHolder = nullptr;

class Recording : public AAToken {
public:
    explicit Recording(std::string text) : text_(std::move(text)) {}

    void Apply(Node*, MatchList& matches) override {
        // gHolder must point at a live holder when this text runs; the last test sets it up. The
        // Bind below still reads text_ after the reset, so the running action has to keep its
        // statements alive.
        if (text_ == "release") gHolder->reset();  // the value holding the action lets it go
        // Thrown before Bind, so this statement leaves no mark. Run has no catch, so Apply itself
        // must end the run quietly: "a; deleted; b" gives "[a]".
        if (text_ == "deleted") throw ActionDeletedException();
        matches.Bind("seen", matches.Lookup("seen") + "[" + text_ + "]", -1);
    }
    bool IsValid(Node const*) const override { return text_ != "invalid"; }

private:
    std::string text_;
};

class Actions : public ::testing::Test {
protected:
    Actions() {
        InstallLanguage();
        AATokenList::InstallStatementParser([](std::string const& text) -> std::unique_ptr<AAToken> {
            if (text == "unreadable") return nullptr;
            if (text == "throws") throw std::runtime_error("statement parser failed");
            return std::make_unique<Recording>(text);
        });
    }
    ~Actions() override {
        AATokenList::InstallStatementParser(nullptr);
        Action::Install(nullptr);
    }

    static std::string Run(std::string const& text) {
        MatchList matches;
        Action::Create(text)->Apply(nullptr, matches);
        return matches.Lookup("seen");
    }
};

TEST_F(Actions, SplitsTextIntoStatements) {
    struct Case {
        char const* text;
        char const* seen;
    };
    // Semicolons inside quotes, parentheses or braces do not split. Blank pieces and pieces the
    // parser answers with null are dropped, and the spaces around a piece are trimmed.
    Case const cases[] = {
        {"a;;b", "[a][b]"},     {" a ; unreadable; b ", "[a][b]"}, {"x=\"p;q\"; y", "[x=\"p;q\"][y]"},
        {"f(a;b)", "[f(a;b)]"}, {"{a;b};c", "[{a;b}][c]"},         {"a; deleted; b", "[a]"},
    };
    for (Case const& each : cases) EXPECT_EQ(Run(each.text), each.seen) << each.text;
}

TEST_F(Actions, AreNeverNullAndTellWhetherTheyCanRun) {
    struct Case {
        char const* text;
        bool valid;
    };
    // One invalid statement makes the whole action invalid, and so does having no statement left.
    Case const cases[] = {
        {"", false},       {" ; ;", false},       {"unreadable", false},
        {"throws", false}, {"a; invalid", false}, {"a;b", true},
    };
    for (Case const& each : cases) {
        std::shared_ptr<Action> action = Action::Create(each.text);
        ASSERT_NE(action, nullptr) << each.text;
        EXPECT_EQ(action->IsValid(nullptr), each.valid) << each.text;
    }
    EXPECT_NE(std::dynamic_pointer_cast<NoAction>(Action::Create("")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<NoAction>(Action::Create("throws")), nullptr);
}

TEST_F(Actions, BindingsLastOneRun) {
    std::shared_ptr<Action> action = Action::Create("a;b");
    MatchList first;
    action->Apply(nullptr, first);
    EXPECT_EQ(first.Lookup("seen"), "[a][b]");
    MatchList second;
    action->Apply(nullptr, second);
    EXPECT_EQ(second.Lookup("seen"), "[a][b]");
}

TEST_F(Actions, ARunOutlivesTheLastHolderOfItsAction) {
    std::shared_ptr<Action> held = Action::Create("a; release; b");
    gHolder = &held;
    MatchList matches;
    // A raw pointer, so that the test holds no share of its own: once "release" has run, only
    // Apply can keep the action alive long enough to reach b.
    Action* action = held.get();
    action->Apply(nullptr, matches);
    gHolder = nullptr;
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(matches.Lookup("seen"), "[a][release][b]");
}

}  // namespace
}  // namespace weft
