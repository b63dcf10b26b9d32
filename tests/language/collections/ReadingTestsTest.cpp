/*
 * Checks the expressions that depend on the state of a reading: guard on the current word, visited
 * and unvisited on the notes already read. The state is set through a temporary WeftwanderFacade
 * and read back by evaluating an expression, so it has to outlast the facade that set it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "language/parser/AAValueFactory.h"
#include "language/parser/OperatorCode.h"
#include "model/document/WeftwanderFacade.h"
#include "tests/language/collections/GroupNotes.h"

namespace weft {
namespace {

using ReadingTests = test::GroupNotes;

TEST_F(ReadingTests, AGuardHoldsForTheReadersCurrentWord) {
    struct WordCase {
        char const* guard;
        char const* word;
        char const* value;
    };
    // An empty guard holds for any word. Otherwise the whole word must match, case ignored, so
    // dogs fails against dog. In the case with bird the word dog fails however | and & are
    // grouped.
    for (WordCase const& c : {
             WordCase{"guard()", "anything", "true"},
             WordCase{"guard(   )", "anything", "true"},
             WordCase{"guard(dog)", "DOG", "true"},
             WordCase{"guard(dog)", "dogs", ""},
             WordCase{"guard(cat | dog)", "dog", "true"},
             WordCase{"guard(cat | dog & bird)", "dog", ""},
             WordCase{"!guard(dog)", "cat", "true"},
         }) {
        WeftwanderFacade(hub).CurrentWord(c.word);
        EXPECT_EQ(Action::Evaluate(hub, c.guard), c.value) << c.guard << " with " << c.word;
    }
}

// Spaces and quotes around the name make no difference. A name that finds no note counts as
// unvisited, so the two functions stay opposites.
TEST_F(ReadingTests, VisitedAsksAboutTheNoteNamedAsWritten) {
    ExpectAll({{"visited(Hub)", ""}, {"unvisited(Hub)", "true"}}, projects);
    WeftwanderFacade(hub).Visited();
    ExpectAll(
        {
            {"visited(Hub)", "true"},
            {"unvisited(Hub)", ""},
            {"visited( Hub )", "true"},
            {"visited(\"Hub\")", "true"},
            {"visited(Notes)", ""},
            {"visited(nowhere)", ""},
            {"unvisited(nowhere)", "true"},
        },
        projects);
}

TEST_F(ReadingTests, VisitedWithoutAnArgumentAsksAboutTheDestination) {
    Node* destination = Make("destination");
    WeftwanderFacade(Make("0")).Visited();  // a stand-in argument must not find this one
    MatchList none;
    // Built by hand with a null argument, to cover the node itself beside the two spellings that
    // go through the parser.
    auto built = AAValueFactory::Create(op::Visited, nullptr);
    ASSERT_NE(built, nullptr);
    auto expect = [&](char const* visited, char const* unvisited) {
        EXPECT_EQ(built->Value(hub, none), visited);
        for (char const* text : {"visited", "visited()"})
            EXPECT_EQ(Action::Evaluate(hub, text), visited) << text;
        for (char const* text : {"unvisited", "unvisited()"})
            EXPECT_EQ(Action::Evaluate(hub, text), unvisited) << text;
    };
    // The note named 0 has been visited by now, yet the answer must stay empty until the note
    // named destination is visited too.
    expect("", "true");
    WeftwanderFacade(destination).Visited();
    expect("true", "");
}

}  // namespace
}  // namespace weft
