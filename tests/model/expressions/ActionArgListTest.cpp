#include <gtest/gtest.h>

#include "foundation/time/STime.h"
#include "model/attributes/AttributeType.h"
#include "model/expressions/AAValue.h"
#include "model/expressions/Action.h"
#include "model/expressions/ActionArgList.h"

namespace weft {
namespace {

// An expression whose value is its own text; a text starting with "@" is a date.
class EchoExpression : public AAValue {
public:
    explicit EchoExpression(std::string text) : text_(std::move(text)) {}
    // The "@" marks the type and is no part of the value, so a date's value is the bare date text.
    std::string Value(Node const*, MatchList&) override { return IsDate() ? text_.substr(1) : text_; }
    int ResultType(Node const*, MatchList&) const override {
        return IsDate() ? AttributeType::kDate : kAnyType;
    }

private:
    bool IsDate() const { return !text_.empty() && text_[0] == '@'; }
    std::string text_;
};

// Parses every text but "unparseable"; counts the texts it was given.
class EchoLanguage : public ActionLanguage {
public:
    std::shared_ptr<Action> Compile(std::string const&) override { return nullptr; }
    std::unique_ptr<AAValue> ParseExpression(std::string const& text, bool) override {
        // Counted before the failure case, so refused texts count too.
        ++parsed;
        if (text == "unparseable") return nullptr;
        return std::make_unique<EchoExpression>(text);
    }
    int parsed = 0;
};

class ActionArguments : public ::testing::Test {
protected:
    ActionArguments() { Action::Install(&language); }
    // Uninstalls the language before the member it points to is destroyed.
    ~ActionArguments() override { Action::Install(nullptr); }
    EchoLanguage language;
};

TEST_F(ActionArguments, EvaluateEachItemAsANumber) {
    // The two empty items are dropped, which leaves six. Words give 0, "12abc" gives its leading
    // 12, and the text that does not parse gives 0. Item 4 has the date type, so it gives seconds
    // since 1970 and not the 2026 its text starts with.
    ActionArgList const list("bars, 12.5,,12abc, unparseable, @2026-03-04 10:00, , words", ',');
    ASSERT_EQ(list.size(), 6u);
    struct Case {
        int index;
        double number;
    } const cases[] = {
        {0, 0}, {1, 12.5}, {2, 12}, {3, 0}, {4, STime::For("2026-03-04 10:00").SecondsSince1970()}, {5, 0},
    };
    for (auto const& c : cases) EXPECT_DOUBLE_EQ(list.GetFor(nullptr, c.index), c.number) << c.index;
    // Valid indexes run from 0 to 5. For -1 and 6 the answer is 0, and the unchanged count shows
    // that nothing was parsed to get it.
    int const parsed = language.parsed;
    EXPECT_EQ(list.GetFor(nullptr, -1), 0);
    EXPECT_EQ(list.GetFor(nullptr, 6), 0);
    EXPECT_EQ(language.parsed, parsed);
}

}  // namespace
}  // namespace weft
