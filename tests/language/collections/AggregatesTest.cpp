#include <gtest/gtest.h>

#include "tests/language/collections/GroupNotes.h"

namespace weft {
namespace {

using Aggregates = test::GroupNotes;

// Widths 1000000, 234567 and 0; A and the second A are checked, B is not.
TEST_F(Aggregates, SumsAndAveragesReadEachMembersLeadingNumber) {
    ExpectAll(
        {
            {"sum(children,$Width)", "1.23457e+06"},
            {"avg(children,$Width)", "411522"},
            {"sum_if(children,$Checked,$Width)", "1e+06"},
            {"avg_if(children,$Checked,$Width)", "500000"},
            // Texts count by their leading number: 12abc is 12, " 2.5" is 2.5, x is 0.
            {"sum(children,$Text)", "14.5"},
            {"avg(children,$Name)", "0"},
            {"sum(children(/Empty),$Width)", "0"},
            {"avg(children(/Empty),$Width)", "0"},
            {"avg_if(children,$Width>5000000,$Width)", "0"},
            {"sum(find($Width>100),$Width)", "1.23457e+06"},
            // A missing expression; the parser only asks for two arguments.
            {"sum_if(children,$Checked)", "sum: syntax error"},
            {"avg_if(children,$Checked)", "avg_if: syntax error"},
        },
        projects);
}

TEST_F(Aggregates, EveryAndAnyTestEachMember) {
    ExpectAll(
        {
            {"every(children,$Width>=0)", "true"},
            {"every(children,$Checked)", ""},
            {"any(children,$Checked)", "true"},
            {"any(children,$Width>5000000)", ""},
            {"every(children(/Empty),$Checked)", "true"},
            {"any(children(/Empty),$Checked)", ""},
            {"every(children,\"false\")", ""},
        },
        projects);
}

TEST_F(Aggregates, ValuesListsDistinctItemsInByteOrder) {
    ExpectAll(
        {
            {"values(children,$Tags)", "a;b;c;"},
            {"values(children,Tags)", "a;b;c;"},
            {"values(children,\"Tags\")", "a;b;c;"},
            {"values(children,\"$Tags\")", "a;b;c;"},
            {"values(children,$Name)", "A;B;"},
            {"values($Tags)", "a;b;c;"},
            {"values(children(/nowhere),$Tags)", ""},
            {"values(children,\"\")", ""},
        },
        projects);
    // The context's own value of the attribute plays no part in naming it.
    projects->Set("Tags", "Name");
    ExpectAll({{"values(children,$Tags)", "a;b;c;"}, {"values(children,Tags)", "a;b;c;"}}, projects);
}

}  // namespace
}  // namespace weft
