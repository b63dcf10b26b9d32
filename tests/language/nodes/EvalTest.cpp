/*
 * Tests the AAEval and AAAction nodes apart from the real parser. The fixture installs
 * TinyLanguage as the action language, so a text that a node evaluates or runs comes back to
 * ParseExpression or Compile, and the outcome is then applied to a small parent and child pair of
 * notes. The word "again" makes either route enter itself, which is how the last test reaches the
 * nesting limit. The installed language is a member of the fixture, so it has to be uninstalled
 * before the fixture is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "language/nodes/AAAction.h"
#include "language/nodes/AAAttributeValue.h"
#include "language/nodes/AAEval.h"
#include "language/nodes/AAQuotedStringValue.h"
#include "language/nodes/AAStringValue.h"
#include "model/expressions/Action.h"
#include "tests/language/LanguageNotes.h"

namespace weft {
namespace {

// A stand-in for the parser, with just enough language for these tests. Expressions: "$Name"
// reads an attribute, "again" is eval of itself, "throw" cannot be parsed, anything else is
// its own text. Actions: "Name=value" sets an attribute, "again" runs action of itself.
class TinyLanguage : public ActionLanguage {
public:
    class SetAttribute : public Action {
    public:
        SetAttribute(std::string name, std::string value)
            : name_(std::move(name)), value_(std::move(value)) {}
        // The change lands on whichever note the action is applied to, which lets the tests see
        // whether a path redirected it.
        void Apply(Node* note, MatchList&) override { note->Set(name_, value_); }

    private:
        std::string name_, value_;
    };
    class RunAgain : public Action {
    public:
        void Apply(Node* note, MatchList& matches) override {
            // The count goes up before the nested action runs, so it includes the innermost run,
            // whose own nested action is refused.
            ++runs;
            AAAction(new AAQuotedStringValue("again", '"')).Value(note, matches);
        }
        // The counter is static because Compile makes a new RunAgain for every "again". It
        // outlives a test, so a test must set it to zero before measuring.
        static inline int runs = 0;
    };

    std::shared_ptr<Action> Compile(std::string const& text) override {
        if (text == "again") return std::make_shared<RunAgain>();
        auto equals = text.find('=');
        // This exception is how a text such as "no equals sign" becomes a failed compilation for
        // AAAction to absorb.
        if (equals == std::string::npos) throw std::runtime_error("cannot compile");
        // The split is at the first equals sign: "Subtitle=here" gives the name "Subtitle" and the
        // value "here", and any later equals sign stays in the value.
        return std::make_shared<SetAttribute>(text.substr(0, equals), text.substr(equals + 1));
    }
    std::unique_ptr<AAValue> ParseExpression(std::string const& text, bool) override {
        if (text == "throw") throw std::runtime_error("cannot parse");
        if (text == "again") return std::make_unique<AAEval>(new AAQuotedStringValue("again", '"'));
        if (!text.empty() && text[0] == '$') return std::make_unique<AAAttributeValue>(text, "");
        return std::make_unique<AAQuotedStringValue>(text, '"');
    }
};

class EvalAndAction : public test::LanguageNotes {
protected:
    EvalAndAction() { Action::Install(&language); }
    ~EvalAndAction() override { Action::Install(nullptr); }

    void SetUp() override {
        // Each note's Text names a different attribute, so the answer shows which note supplied
        // the text and which one it was evaluated for: "Child" for the child, "7" for the parent.
        // Taking the child's text to the parent would give "Parent" instead.
        parent->Set("Text", "$Width");
        parent->SetLong("Width", 7);
        child->Set("Text", "$Name");
        child->SetLong("Width", 2);
    }

    // The node over its arguments: a path kept as written, when given, and then the text.
    template <class Node>
    static std::unique_ptr<AAValue> Call(AAValue* text, std::string const& path = {}) {
        if (path.empty()) return std::make_unique<Node>(text);
        // The arguments form a linked list with the path first and the text after it. Without a
        // path the text itself is the head.
        auto* head = new AAStringValue(path);
        head->SetNext(text);
        return std::make_unique<Node>(head);
    }

    TinyLanguage language;
    // The parent must be declared before the child, because members are initialised in order and
    // the child's initialiser uses it.
    Node* parent = Make("Parent");
    Node* child = Make("Child", parent);
};

TEST_F(EvalAndAction, EvalEvaluatesATextForTheContextOrTheNoteAPathNames) {
    struct Case {
        std::string text, path;
        Node const* context;
        std::string value;
    };
    // A path that leads to no note, a missing context and a text that cannot be parsed all give an
    // empty answer. The exception from "throw" must not leave Value.
    Case const cases[] = {
        {"$Text", "", child, "Child"},    {"$Text", "parent", child, "7"},  // the text is taken from the
                                                                            // named note too
        {"$Text", "/Nowhere", child, ""}, {"$Text", "", nullptr, ""},      {"throw", "", child, ""},
    };
    for (Case const& c : cases) {
        // Texts that begin with a dollar sign become attribute reads, so evaluation takes two
        // steps: "$Text" yields "$Width", which then yields "7". Other texts are passed as quoted
        // literals.
        auto node = Call<AAEval>(c.text[0] == '$' ? static_cast<AAValue*>(new AAAttributeValue(c.text, ""))
                                                  : new AAQuotedStringValue(c.text, '"'),
                                 c.path);
        EXPECT_EQ(node->Value(c.context, matches), c.value) << c.text << " at " << c.path;
    }
    EXPECT_EQ(AAEval(nullptr).Value(child, matches), "");
}

TEST_F(EvalAndAction, ActionChangesTheNamedNoteAndAnswersNothing) {
    auto here = Call<AAAction>(new AAQuotedStringValue("Subtitle=here", '"'));
    EXPECT_EQ(here->Value(child, matches), "");
    EXPECT_EQ(child->GetString("Subtitle"), "here");

    auto there = Call<AAAction>(new AAQuotedStringValue("Subtitle=there", '"'), "parent");
    EXPECT_EQ(there->Value(child, matches), "");
    EXPECT_EQ(parent->GetString("Subtitle"), "there");
    // The child keeps its earlier value, so the path replaced the target instead of adding a
    // second one.
    EXPECT_EQ(child->GetString("Subtitle"), "here");

    auto nowhere = Call<AAAction>(new AAQuotedStringValue("Subtitle=lost", '"'), "/Nowhere");
    EXPECT_EQ(nowhere->Value(child, matches), "");
    auto broken = Call<AAAction>(new AAQuotedStringValue("no equals sign", '"'));
    EXPECT_EQ(broken->Value(child, matches), "");
    // Both failed calls must leave the notes untouched: neither "lost" nor anything from the text
    // that does not compile may appear.
    EXPECT_EQ(child->GetString("Subtitle"), "here");
    EXPECT_EQ(parent->GetString("Subtitle"), "there");
}

TEST_F(EvalAndAction, TextsThatEvaluateOrRunThemselvesStopAtTheNestingLimit) {
    auto eval = Call<AAEval>(new AAQuotedStringValue("again", '"'));
    EXPECT_EQ(eval->Value(child, matches), "");

    TinyLanguage::RunAgain::runs = 0;
    auto action = Call<AAAction>(new AAQuotedStringValue("again", '"'));
    EXPECT_EQ(action->Value(child, matches), "");
    EXPECT_EQ(TinyLanguage::RunAgain::runs, AAEval::kMaxNesting);
    // The limit counts nesting, not calls: the same node runs again afterwards.
    TinyLanguage::RunAgain::runs = 0;
    // If the depth were not wound back after the first call, this one would be refused early and
    // the count would fall short of the limit.
    action->Value(child, matches);
    EXPECT_EQ(TinyLanguage::RunAgain::runs, AAEval::kMaxNesting);
}

}  // namespace
}  // namespace weft
