/*
 * Checks that a reader made once for an attribute name gives, for whichever note it is asked
 * about, what that note itself shows. The readers are built first and the values mostly changed
 * afterwards, then the single reads (Boolean, Number, Date) and the grouped Numbers call are
 * compared with expected values and, in several tests, with the note's own getter. Defaults belong
 * to the document that the cases of a test share, so a changed default has to be set again between
 * cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "model/document/Hypertext.h"
#include "model/nodes/AliasNode.h"
#include "model/nodes/Node.h"
#include "tests/views/map/drawing/DrawingNotes.h"
#include "views/framework/PassAttribute.h"

namespace weft {
namespace {

using PassAttributeTest = test::DrawingNotes;

// What a pass reads must be what the note shows, whether or not any note ever held a value of
// its own, and whatever was given after the pass's reader was made.
TEST_F(PassAttributeTest, EachNoteReadsAsItsOwnValueWouldTell) {
    // The two flags are what the reader must answer for each note once change has run; the
    // prototype itself is not read.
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
             // Turned off by a second write rather than removed; the Width test below takes its
             // value back with Remove instead.
             note->SetBoolean("Separator", false);
         },
         false, false},
        {"inherited from a prototype",
         [](Hypertext&, Node*, Node* other, Node* prototype) {
             // Only other is linked to the prototype, so the same reader must answer true for it
             // and false for note.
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
        // Built from note but also asked about other, and built before the change, so it can't
        // settle its answer from the state of one note at this moment.
        PassAttribute const separator(note, "Separator");
        c.change(*document, note, other, prototype);
        EXPECT_EQ(c.note, separator.Boolean(note));
        EXPECT_EQ(c.other, separator.Boolean(other));
        EXPECT_EQ(note->IsSeparator(), separator.Boolean(note));
        EXPECT_EQ(other->IsSeparator(), separator.Boolean(other));
        // The second case leaves the default at true; without this, other in the third case would
        // read true where false is expected.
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
        // Set in every round, because the second case leaves 7.5 behind and other in the third
        // case must read 4.
        document->SetDefaultValue("Width", "4");
        PassAttribute const width(note, "Width");
        c.change(*document, note);
        EXPECT_EQ(c.note, width.Number(note));
        EXPECT_EQ(c.other, width.Number(other));
        EXPECT_EQ(note->GetDouble("Width"), width.Number(note));
    }
    // An unknown name reads as 0, here for a note other than the one the reader was made from.
    EXPECT_EQ(0, PassAttribute(Make("any"), "NoSuchAttribute").Number(Make("other")));
}

// Read together under the note's hold, each number is still the one the note shows: its own,
// its prototype's where the attribute inherits, the default where it does not, an alias's, or a
// computed one.
TEST_F(PassAttributeTest, NumbersReadTogetherAreEachAsTheNoteShowsIt) {
    // Both numbers are set on the prototype, but the instance is expected to take over only the
    // angle, 45. Its Width must read 3, not the prototype's 6.
    Node* prototype = Make("prototype");
    prototype->SetDouble("Width", 6);
    prototype->SetDouble("IrisAngle", 45);
    Node* instance = Make("instance");
    instance->SetPrototype(prototype);
    instance->SetDouble("Xpos", 2.5);
    Node* original = Make("original");
    original->SetDouble("Width", 5);
    original->SetDouble("IrisAngle", 30);
    // ChildCount is never set here: this child makes it 1 for original, and the alias must report
    // 1 too.
    Make("child", original);
    document->SetDefaultValue("Height", "3");
    PassAttribute const xpos(instance, "Xpos");
    PassAttribute const width(instance, "Width");
    PassAttribute const height(instance, "Height");
    PassAttribute const angle(instance, "IrisAngle");
    PassAttribute const children(instance, "ChildCount");
    PassAttribute const unknown(instance, "NoSuchAttribute");
    struct Case {
        char const* name;
        Node* note;
        double x;
        double width;
        double angle;
        double children;
    } const cases[] = {
        {"own values, defaults and inherited ones", instance, 2.5, 3, 45, 0},
        {"the prototype", prototype, 0, 6, 45, 0},
        {"a note with a child", original, 0, 5, 30, 1},
        {"an alias: its own place, its original's values", AliasNode::CreateFor(original), 0.5, 5, 30, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Results come back in the order of the readers in the list, so the names here must be
        // kept in step with it. The readers were made from instance but serve each case's note.
        auto const [x, w, h, a, count, none] =
            PassAttribute::Numbers(c.note, {&xpos, &width, &height, &angle, &children, &unknown});
        EXPECT_EQ(c.x, x);
        EXPECT_EQ(c.width, w);
        EXPECT_EQ(3, h);
        EXPECT_EQ(c.angle, a);
        EXPECT_EQ(c.children, count);
        EXPECT_EQ(0, none);
        // The getter is asked for each number separately, so a grouped read that disagrees with
        // the note fails with the attribute's name.
        for (auto [name, read] :
             {std::pair{"Xpos", x}, {"Width", w}, {"IrisAngle", a}, {"ChildCount", count}})
            EXPECT_EQ(c.note->GetDouble(name), read) << name;
    }
}

TEST_F(PassAttributeTest, DatesReadAsTheNotesShowThemAndAnUnknownNameAsNever) {
    Node* dated = Make("dated");
    Node* undated = Make("undated");
    PassAttribute const start(dated, "StartDate");
    // The same reader is used before and after the date is set, so an early answer of never must
    // not stick.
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
