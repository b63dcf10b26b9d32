#include <gtest/gtest.h>

#include "model/language/Action.h"
#include "model/language/MatchList.h"
#include "model/nodes/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/values/ActionPool.h"
#include "model/values/StValue.h"
#include "model/values/Value.h"
#include "model/values/ValueRecyclingPool.h"

namespace weft {
namespace {

class CountedAction : public Action {
public:
    explicit CountedAction(int* alive) : alive_(alive) { ++*alive_; }
    ~CountedAction() override { --*alive_; }
    void Apply(Node*, MatchList&) override {}

private:
    int* alive_;
};

TEST(ValueRecyclingPool, ReleasesWhatIsGivenBackAtOnceButNotValuesInUse) {
    ValueRecyclingPool pool;
    ValueRef kept = Value::ForDouble(1.5);
    int before = Value::Count();
    pool.Add(kept);
    for (int i = 1; i < 1500; ++i) pool.Add(Value::ForDouble(i + 0.5));
    EXPECT_EQ(pool.PoolSize(), 0u);
    EXPECT_EQ(Value::Count(), before);  // nothing piles up; the value still held lives on
    pool.DrainIfNeeded();
    pool.Drain();
    EXPECT_EQ(kept->AsXML(), "1.5");
}

TEST(ActionPool, PurgesAtFiveThousandWithoutFreeingActionsInUse) {
    ActionPool pool;
    int alive = 0;
    auto inUse = std::make_shared<CountedAction>(&alive);
    pool.Add(inUse);
    pool.Add(inUse);  // the same action is held once
    EXPECT_EQ(pool.size(), 1u);
    for (int i = 1; i < 4999; ++i) pool.Add(std::make_shared<CountedAction>(&alive));
    pool.Add(nullptr);
    pool.Cleanup();
    EXPECT_EQ(pool.size(), 4999u);
    EXPECT_EQ(alive, 4999);
    pool.Add(std::make_shared<CountedAction>(&alive));
    pool.Cleanup();
    EXPECT_EQ(pool.size(), 0u);
    EXPECT_EQ(alive, 1);  // the one a holder still uses lives on
    inUse.reset();
    EXPECT_EQ(alive, 0);
}

class CountingLanguage : public ActionLanguage {
public:
    explicit CountingLanguage(int* alive) : alive_(alive) {}
    std::shared_ptr<Action> Compile(std::string const&) override {
        return std::make_shared<CountedAction>(alive_);
    }
    std::unique_ptr<AAValue> ParseExpression(std::string const&, bool) override { return nullptr; }

private:
    int* alive_;
};

TEST(ActionPool, AFreedOwnerLeavesItsActionToTheCloneThatBorrowsIt) {
    int alive = 0;
    CountingLanguage language(&alive);
    Action::Install(&language);
    ValueRef owner = Value::Create(std::string("do it"));
    std::shared_ptr<Action> compiled = owner->AsAgentAction(nullptr);
    ValueRef clone = ValueRef::Adopt(owner->Clone());
    std::size_t pooled = ActionPool::TheActionPool().size();
    owner = nullptr;
    EXPECT_EQ(ActionPool::TheActionPool().size(), pooled + 1);
    compiled.reset();
    ASSERT_EQ(alive, 1);
    EXPECT_TRUE(clone->AsAgentAction(nullptr));
    Action::Install(nullptr);
}

TEST(StValue, HoldsACopyAndGivesItBackThroughTheDocument) {
    Hypertext document;
    {
        StValue none(nullptr, document.Root());
        EXPECT_EQ(none.Get(), nullptr);
        EXPECT_EQ(none.compare(Value::One()), 0);
    }
    {
        StValue held(Value::True(), document.Root());
        EXPECT_EQ(held.Get(), Value::True());
        EXPECT_EQ(held.compare(Value::False()), 1);
    }
    ValueRef number = Value::ForDouble(2.5);
    int before = Value::Count();
    {
        StValue copy(number.get(), document.Root());
        EXPECT_NE(copy.Get(), number.get());
        EXPECT_EQ(Value::Count(), before + 1);
    }
    EXPECT_EQ(Value::Count(), before);  // the copy is gone when the scope ends
    EXPECT_EQ(document.Pool().PoolSize(), 0u);
}

}  // namespace
}  // namespace weft
