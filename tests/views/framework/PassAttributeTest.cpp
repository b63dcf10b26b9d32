#include <gtest/gtest.h>

#include <functional>

#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "tests/views/map/drawing/DrawingNotes.h"
#include "views/framework/PassAttribute.h"

namespace weft {
namespace {

using PassAttributeTest = test::DrawingNotes;

// What a pass reads must be what the note shows, whether or not any note ever held a value of
// its own, and whatever was given after the pass's reader was made.
TEST_F(PassAttributeTest, EachNoteReadsAsItsOwnValueWouldTell) {
    struct Case {
        char const* name;
        std::function<void(Hypertext& document, Node* note, Node* other, Node* prototype)> change;
        bool note;
        bool other;
    } const cases[] = {
        {"no note ever held one: the default", [](Hypertext&, Node*, Node*, Node*) {}, false, false},
        {"a default changed while none was held",
         [](Hypertext& document, Node*, Node*, Node*) { document.SetDefaultValue("Separator", "true"); }, true,
         true},
        {"one note given a value",
         [](Hypertext&, Node* note, Node*, Node*) { note->SetBoolean("Separator", true); }, true, false},
        {"a value taken back",
         [](Hypertext&, Node* note, Node*, Node*) {
             note->SetBoolean("Separator", true);
             note->SetBoolean("Separator", false);
         },
         false, false},
        {"inherited from a prototype",
         [](Hypertext&, Node*, Node* other, Node* prototype) {
             prototype->SetBoolean("Separator", true);
             other->SetPrototype(prototype);
         },
         false, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Node* note = Make("note");
        Node* other = Make("other");
        Node* prototype = Make("prototype");
        PassAttribute const separator(note, "Separator");
        c.change(*document, note, other, prototype);
        EXPECT_EQ(c.note, separator.Boolean(note));
        EXPECT_EQ(c.other, separator.Boolean(other));
        EXPECT_EQ(note->IsSeparator(), separator.Boolean(note));
        EXPECT_EQ(other->IsSeparator(), separator.Boolean(other));
        document->SetDefaultValue("Separator", "false");
    }
}

TEST_F(PassAttributeTest, NumbersReadAsTheNotesShowThem) {
    struct Case {
        char const* name;
        std::function<void(Hypertext& document, Node* note)> change;
        double note;
        double other;
    } const cases[] = {
        {"no note ever held one: the default", [](Hypertext&, Node*) {}, 4, 4},
        {"a default changed while none was held",
         [](Hypertext& document, Node*) { document.SetDefaultValue("Width", "7.5"); }, 7.5, 7.5},
        {"one note given a value", [](Hypertext&, Node* note) { note->SetDouble("Width", 2.25); }, 2.25, 4},
        {"a value taken back",
         [](Hypertext&, Node* note) {
             note->SetDouble("Width", 2.25);
             note->Remove("Width");
         },
         4, 4},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Node* note = Make("note");
        Node* other = Make("other");
        document->SetDefaultValue("Width", "4");
        PassAttribute const width(note, "Width");
        c.change(*document, note);
        EXPECT_EQ(c.note, width.Number(note));
        EXPECT_EQ(c.other, width.Number(other));
        EXPECT_EQ(note->GetDouble("Width"), width.Number(note));
    }
    EXPECT_EQ(0, PassAttribute(Make("any"), "NoSuchAttribute").Number(Make("other")));
}

TEST_F(PassAttributeTest, DatesReadAsTheNotesShowThemAndAnUnknownNameAsNever) {
    Node* dated = Make("dated");
    Node* undated = Make("undated");
    PassAttribute const start(dated, "StartDate");
    EXPECT_TRUE(start.Date(dated).IsNever());
    STime const day(1, 6, 2020);
    dated->SetTime("StartDate", day);
    EXPECT_EQ(0, start.Date(dated).SecondsSince(day));
    EXPECT_TRUE(start.Date(undated).IsNever());
    PassAttribute const unknown(dated, "NoSuchAttribute");
    EXPECT_TRUE(unknown.Date(dated).IsNever());
    EXPECT_FALSE(unknown.Boolean(dated));
}

}  // namespace
}  // namespace weft
