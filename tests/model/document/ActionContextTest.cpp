#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "model/document/ActionContext.h"

namespace weft {
namespace {

// One document's context is set by an agent's pass on the work queue while the main thread
// follows a link; neither may see a torn word.
TEST(ActionContext, IsSharedSafelyBetweenThreads) {
    ActionContext context;
    auto* note = reinterpret_cast<Node*>(&context);
    std::thread agent([&] {
        for (int i = 0; i < 2000; ++i) {
            context.CurrentThat(i % 2 == 0 ? note : nullptr);
            context.CurrentWord(i % 2 == 0 ? "a rather longer chosen word" : "w");
        }
    });
    for (int i = 0; i < 2000; ++i) {
        std::string word = context.CurrentWord();
        EXPECT_TRUE(word.empty() || word == "w" || word == "a rather longer chosen word");
        context.CurrentLink(note, nullptr);
        EXPECT_TRUE(context.HasCurrentLink());
    }
    agent.join();
    context.CurrentLink(nullptr);
    EXPECT_FALSE(context.HasCurrentLink());
    EXPECT_EQ(context.CurrentDestination(), nullptr);
}

// An agent's pass sets its agent and "that" on the work queue while the main thread shows
// an expression with its own "that": neither sees the other's.
TEST(ActionContext, TheAgentAndThatBelongToTheThreadThatSetThem) {
    ActionContext context;
    auto* mine = reinterpret_cast<Node*>(&context);
    int other = 0;
    auto* theirs = reinterpret_cast<Node*>(&other);
    context.CurrentThat(mine);
    std::thread pass([&] {
        EXPECT_EQ(context.CurrentThat(), nullptr);
        context.CurrentAgent(theirs);
        context.CurrentThat(theirs);
        EXPECT_EQ(context.CurrentThat(), theirs);
    });
    pass.join();
    EXPECT_EQ(context.CurrentThat(), mine);
    EXPECT_EQ(context.CurrentAgent(), nullptr);
}

}  // namespace
}  // namespace weft
