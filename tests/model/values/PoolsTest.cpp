/*
 * Checks when values and compiled actions are really freed, by comparing Value::Count() or a
 * counter of live actions before and after. The first tests fill a ValueRecyclingPool by hand; the
 * next ones reach a document's pool through a note's Set and through StValue, which hand over
 * values they no longer need. A pooled value stays alive until a drain, so the order of reading
 * the count, adding and draining matters in each test. The last tests install a counting language
 * and follow an action from its first compile to the death of its last holder.
 */
#include <gtest/gtest.h>

#include "model/attributes/Props.h"
#include "model/expressions/Action.h"
#include "model/expressions/MatchList.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/values/StValue.h"
#include "model/values/Value.h"
#include "model/values/ValueRecyclingPool.h"

namespace weft {
namespace {

TEST(ValueRecyclingPool, QueuesWhatIsGivenBackAndDrainsFromTheThreshold) {
    ValueRecyclingPool pool;
    int before = Value::Count();
    // The bound i + 1 < kDrainThreshold adds one value fewer than the threshold: 999, with a
    // threshold of 1000.
    for (std::size_t i = 0; i + 1 < ValueRecyclingPool::kDrainThreshold; ++i)
        pool.Add(Value::ForDouble(i + 0.5));
    // A null takes no place in the queue: the size checked next is still the 999 from the loop.
    pool.Add(nullptr);
    EXPECT_EQ(pool.PoolSize(), ValueRecyclingPool::kDrainThreshold - 1);
    EXPECT_EQ(Value::Count(), before + 999);  // waiting, not yet freed
    pool.DrainIfNeeded();
    EXPECT_EQ(pool.PoolSize(), 999u);
    // This is the thousandth value, so the same DrainIfNeeded call that did nothing at 999 now
    // empties the pool.
    pool.Add(Value::ForDouble(-1));
    pool.DrainIfNeeded();
    EXPECT_EQ(pool.PoolSize(), 0u);
    EXPECT_EQ(Value::Count(), before);
}

TEST(ValueRecyclingPool, ADrainLeavesValuesStillHeldToTheirHolders) {
    int before = Value::Count();
    ValueRef kept = Value::ForDouble(1.5);
    {
        ValueRecyclingPool pool;
        // The pool holds a reference of its own beside the one in kept. The drain drops only the
        // pool's, so of the two values added just 2.5 dies, and the count stays one above before,
        // which was read before kept was made.
        pool.Add(kept);
        pool.Add(Value::ForDouble(2.5));
        pool.Drain();
        EXPECT_EQ(pool.PoolSize(), 0u);
        EXPECT_EQ(Value::Count(), before + 1);
        // Left in the queue on purpose, so that the count after the scope shows whether the pool's
        // destructor lets it go.
        pool.Add(Value::ForDouble(3.5));
    }  // the pool drains as it goes
    EXPECT_EQ(Value::Count(), before + 1);
    EXPECT_EQ(kept->AsXML(), "1.5");
}

TEST(ValueRecyclingPool, APoolNobodyDrainsLetsABatchGoItself) {
    ValueRecyclingPool pool;
    int before = Value::Count();
    // One short of kMostPending, the queue still holds everything. The add that reaches the limit
    // empties it inside Add, with no call to Drain.
    for (std::size_t i = 0; i + 1 < ValueRecyclingPool::kMostPending; ++i) pool.Add(Value::ForDouble(0.5));
    EXPECT_EQ(pool.PoolSize(), ValueRecyclingPool::kMostPending - 1);
    pool.Add(Value::ForDouble(0.5));
    EXPECT_EQ(pool.PoolSize(), 0u);
    EXPECT_EQ(Value::Count(), before);
}

TEST(ValueRecyclingPool, AReplacedNoteValueWaitsForTheDocumentsCleanup) {
    Hypertext document;
    Props& props = *document.AttributeStorage();
    props.CreateBasicAttribute("Mood", props.Root(), true, AttributeType::kString);
    Node* note = Node::Create("Note", document.Root());
    note->Set("Mood", "calm");
    // Setting up the note may already have queued values. Draining first makes PoolSize() equal
    // the number of replacements below, and before then includes the live "calm".
    document.Pool().Drain();
    int before = Value::Count();
    for (std::size_t i = 1; i < ValueRecyclingPool::kDrainThreshold; ++i) {
        note->Set("Mood", "mood " + std::to_string(i));
        ASSERT_EQ(document.Pool().PoolSize(), i);
    }
    document.CleanupDeletedValues();  // 999 are not enough
    EXPECT_EQ(Value::Count(), before + 999);
    // The thousandth replacement reaches the threshold. After the cleanup "wild" is alive in the
    // place of "calm", so the count is back at before.
    note->Set("Mood", "wild");
    document.CleanupDeletedValues();
    EXPECT_EQ(document.Pool().PoolSize(), 0u);
    EXPECT_EQ(Value::Count(), before);
    EXPECT_EQ(note->GetString("Mood"), "wild");
}

TEST(StValue, HoldsACopyAndGivesItBackThroughTheDocument) {
    Hypertext document;
    {
        // A holder made from null holds null, and its compare answers 0 even against a real value.
        StValue none(nullptr, document.Root());
        EXPECT_EQ(none.Get(), nullptr);
        EXPECT_EQ(none.compare(Value::One()), 0);
    }
    {
        // True is a shared value whose clone is the same object, so the holder's pointer equals
        // the original. The number further down is really copied and gets a new address.
        StValue held(Value::True(), document.Root());
        EXPECT_EQ(held.Get(), Value::True());
        EXPECT_EQ(held.compare(Value::False()), 1);
    }
    // Empties the pool of whatever the holders above gave back, so that the size of 1 checked
    // later can only be the number's copy.
    document.Pool().Drain();
    ValueRef number = Value::ForDouble(2.5);
    int before = Value::Count();
    {
        StValue copy(number.get(), document.Root());
        EXPECT_NE(copy.Get(), number.get());
        EXPECT_EQ(Value::Count(), before + 1);
    }
    EXPECT_EQ(document.Pool().PoolSize(), 1u);  // the copy went back through the document
    document.Pool().Drain();
    EXPECT_EQ(Value::Count(), before);
}

// Counts the compiled actions alive.
class CountedAction : public Action {
public:
    // The counter belongs to the language, so the language must outlive the actions it made. The
    // tests keep their values in local variables, which go before the fixture does.
    explicit CountedAction(int* alive) : alive_(alive) { ++*alive_; }
    ~CountedAction() override { --*alive_; }
    void Apply(Node*, MatchList&) override {}

private:
    int* alive_;
};

class CountingLanguage : public ActionLanguage {
public:
    std::shared_ptr<Action> Compile(std::string const&) override {
        return std::make_shared<CountedAction>(&alive);
    }
    std::unique_ptr<AAValue> ParseExpression(std::string const&, bool) override { return nullptr; }

    int alive = 0;
};

class CompiledActions : public ::testing::Test {
protected:
    void SetUp() override { Action::Install(&language); }
    // TearDown runs before the fixture's members are destroyed, so the installed pointer is
    // cleared while language still exists.
    void TearDown() override { Action::Install(nullptr); }
    CountingLanguage language;
};

TEST_F(CompiledActions, GoWithTheValuesThatCompiledThem) {
    for (int i = 0; i < 10000; ++i) {
        // Each value dies at the end of its round and must take its action along. Anything else
        // that kept the actions, such as a table by text, would leave alive above 0 after the
        // loop.
        ValueRef value = Value::Create("do " + std::to_string(i));
        ASSERT_TRUE(value->AsAgentAction(nullptr));
    }
    EXPECT_EQ(language.alive, 0);
}

TEST_F(CompiledActions, LiveOnWithTheLastCloneThatSharesThem) {
    ValueRef owner = Value::Create(std::string("do it"));
    std::shared_ptr<Action> compiled = owner->AsAgentAction(nullptr);
    // Clone returns a reference that the caller owns; Adopt takes it over without adding another,
    // which would keep the value alive for good.
    ValueRef clone = ValueRef::Adopt(owner->Clone());
    ValueRef cloneOfClone = ValueRef::Adopt(clone->Clone());
    // Dropping the owner, the local pointer and the middle clone leaves cloneOfClone as the only
    // holder, so the action must not depend on the value that first compiled it.
    owner = nullptr;
    compiled.reset();
    clone = nullptr;
    ASSERT_EQ(language.alive, 1);
    EXPECT_TRUE(cloneOfClone->AsAgentAction(nullptr));
    EXPECT_EQ(language.alive, 1);  // the shared action, not a second compile
    cloneOfClone = nullptr;
    EXPECT_EQ(language.alive, 0);
}

}  // namespace
}  // namespace weft
