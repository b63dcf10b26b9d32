/*
 * Runs each loops as actions and reads their effect from the attributes that the loop body writes.
 * The body appends to $Text, so the final text shows which items were visited and in what order.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/language/collections/GroupNotes.h"

namespace weft {
namespace {

using Each = test::GroupNotes;

TEST_F(Each, RunsTheBodyOnceForEveryItemInOrder) {
    struct ActionCase {
        char const* action;
        char const* text;
    };
    for (ActionCase const& c : {
             ActionCase{"$MyList.each(x){$Text=$Text+x}", "cab"},
             ActionCase{"$MyList.each( x ){$Text=$Text+x+\".\"}", "c.a.b."},
             ActionCase{"$Subtitle.each(x){$Text=$Text+x}", "de"},
             ActionCase{"collect(children,$Name).each(n){$Text=$Text+n}", "ABA"},
             ActionCase{"$Name(/nowhere).each(x){$Text=\"ran\"}", ""},
         }) {
        // Set anew for every case, because the body appends to what $Text already holds and would
        // carry one case into the next.
        projects->Set("Text", "");
        projects->Set("MyList", "c;a;b");
        projects->Set("Subtitle", "d;;e");
        Action::Do(projects, c.action);
        EXPECT_EQ(projects->GetString("Text"), c.text) << c.action;
    }
}

TEST_F(Each, BindingsLastFromOneItemToTheNextButNotPastTheLoop) {
    hub->Set("MyList", "a;b;c");
    // The first pass finds previous unbound and adds "[previous]", then binds it to a; the later
    // passes add "[a]" and "[b]". The last binding, c, is gone when $Subtitle is set.
    Action::Do(hub, "$MyList.each(x){$Text=$Text+\"[\"+previous+\"]\";var previous(x)};$Subtitle=x+previous");
    // Unbound, a bare word is its own text.
    EXPECT_EQ(hub->GetString("Text"), "[previous][a][b]");
    EXPECT_EQ(hub->GetString("Subtitle"), "xprevious");
}

// Aggregates evaluate their members with the caller's bindings, the loop variable among them.
TEST_F(Each, TheLoopVariableReachesTheMembersOfAnAggregate) {
    // For w = A the sum is 1000000 + 0 over the two notes of that name, and for w = B it is
    // 234567.
    projects->Set("MyList", "A;B");
    Action::Do(projects, "$MyList.each(w){$Text=$Text+sum_if(children,$Name==w,$Width)+\";\"}");
    EXPECT_EQ(projects->GetString("Text"), "1e+06;234567;");
}

}  // namespace
}  // namespace weft
