#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "model/nodes/ActionContext.h"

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

}  // namespace
}  // namespace weft
