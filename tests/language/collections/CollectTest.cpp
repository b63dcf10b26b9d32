/*
 * Evaluates collect and collect_if over a small tree of notes and compares the joined text.
 * Entries keep the order of the group and their duplicates, so A, B and the second A give "A;B;A".
 * Each test picks the note it evaluates on, because a bare designator such as children is taken
 * from that note.
 */
#include <gtest/gtest.h>

#include "model/nodes/Adornment.h"
#include "tests/language/collections/GroupNotes.h"

namespace weft {
namespace {

using Collect = test::GroupNotes;

TEST_F(Collect, GathersOneEntryPerNoteAndValueInGroupOrder) {
    ExpectAll(
        {
            {"collect(children,$Name)", "A;B;A"},
            // Lists split into their items; an empty value adds nothing.
            {"collect(children,$Tags)", "b;a;a;c"},
            {"collect($children,$Name)", "A;B;A"},
            {"collect(children,$Checked)", "true;false;true"},
            {"collect(descendants,$Name)", "A;B;A"},
            {"collect_if(children,$Checked,$Name)", "A;A"},
            {"collect_if(children,!$Checked,$Width)", "234567"},
            {"collect_if(children,false,$Name)", ""},
        },
        projects);
}

// Hub has no children, so the bare form answers empty here while the same designator with a path
// finds the members of /Projects. The find cases drop the second A, whose width is 0.
TEST_F(Collect, APathNamesTheNoteTheGroupIsTakenFrom) {
    ExpectAll(
        {
            {"collect(children(/Projects),$Name)", "A;B;A"},
            {"collect(children(/Projects/B),$Name)", ""},
            {"collect(children(/nowhere),$Name)", ""},
            {"collect(children,$Name)", ""},
            {"collect(find($Width>100),$Name)", "A;B"},
            {"collect(find($Width>100),$Width)", "1000000;234567"},
            {"collect(\"\",$Name)", ""},
        },
        hub);
}

// The children designator passes over adornments; descendants and paths do not.
TEST_F(Collect, OnlyCollectIfLeavesOutAdornments) {
    Node* board = Adornment::Create(projects, projects->YoungestSon(), 0, 0, true);
    board->SetName("Board");
    // Board meets the condition, so its absence from the collect_if answers can only come from its
    // being an adornment.
    board->SetBoolean("Checked", true);
    ExpectAll(
        {
            {"collect(descendants,$Name)", "A;B;A;Board"},
            {"collect_if(descendants,$Checked,$Name)", "A;A"},
            {"collect(/Projects/Board,$Name)", "Board"},
            {"collect_if(/Projects/Board,$Checked,$Name)", ""},
        },
        projects);
}

}  // namespace
}  // namespace weft
