/*
 * Runs assignment statements on notes and reads the stored attributes back. The fixture defines
 * attributes of number, list and boolean type and builds a container with three children, so that
 * designators such as "parent" and "children" have notes to find. The tests follow a value from
 * the right side, through the type of the attribute, to the note or notes written. They also cover
 * facets, whole dates, inherited values and targets that must stay unchanged.
 */
#include <gtest/gtest.h>

#include "model/attributes/AttributeType.h"
#include "model/expressions/Action.h"
#include "tests/language/statements/StatementNotes.h"

namespace weft {
namespace {

class Assignments : public test::StatementNotes {
protected:
    Assignments() {
        Define("Count", AttributeType::kNumber);
        Define("Items", AttributeType::kList);
        Define("Done", AttributeType::kBoolean);
        notes = Append("Notes");
        a = Append("A", notes);
        b = Append("B", notes);
        c = Append("C", notes);
    }

    Node* notes;
    Node* a;
    Node* b;
    Node* c;
};

TEST_F(Assignments, StoreTheValueOfTheRightSide) {
    struct Case {
        char const* action;
        char const* attribute;
        char const* expected;
    };
    // The attribute's type shapes what is stored: from "b;a;b", $Items keeps the duplicate while
    // $Tags ends as "b;a". Adding "c;a" to that gives "b;a;c", with the first occurrence keeping
    // its place.
    Case const cases[] = {
        {"$Color=\"red\"", "Color", "red"},
        {"$Color = red", "Color", "red"},
        {"$Text=\"one; two\"", "Text", "one; two"},
        {"$Count=3+4", "Count", "7"},
        {"$Count=$Count+1", "Count", "1"},
        {"$Subtitle=$Name", "Subtitle", "Fresh"},
        {"$Items=\"b;a;b\"", "Items", "b;a;b"},
        {"$Items=\"b;a\"; $Items=$Items+\"c\"", "Items", "b;a;c"},
        {"$Tags=\"b;a;b\"", "Tags", "b;a"},
        {"$Tags=\"b;a\"; $Tags=$Tags+\"c;a\"", "Tags", "b;a;c"},
        {"$Done=true", "Done", "true"},
        // "==" is "=" followed by a text that starts with "=".
        {"$Subtitle==5", "Subtitle", "=5"},
        // A backslash keeps the "=" in the target, which then names no attribute.
        {"$Sub\\=title=1", "Subtitle", ""},
        // There are no "+=" and "-=": the target would be "Count+" or "Count-".
        {"$Count=2; $Count+=5", "Count", "2"},
        {"$Count=2; $Count-=5", "Count", "2"},
        {"$Count=2; $Count=$Count-5", "Count", "-3"},
    };
    for (Case const& each : cases) {
        // A new note for each case keeps earlier results out: "$Count=$Count+1" gives 1 only
        // because nothing has set Count before. Its name is also the value expected from
        // "$Subtitle=$Name".
        Node* note = Append("Fresh", notes);
        Action::Do(note, each.action);
        EXPECT_EQ(note->GetString(each.attribute), each.expected) << each.action;
    }
}

TEST_F(Assignments, ADesignatorWritesToTheNotesItNames) {
    Action::Do(a, "$Color(parent)=\"red\"");
    EXPECT_EQ(notes->GetString("Color"), "red");
    EXPECT_NE(a->GetString("Color"), "red");

    // The value is computed for the note the action runs on, once per target.
    Action::Do(notes, "$Subtitle(children)=$Name");
    for (Node* child : {a, b, c}) EXPECT_EQ(child->GetString("Subtitle"), "Notes");

    Action::Do(a, "$Name(/nowhere)=foo");
    // A path that finds no note must not fall back to the note the action runs on, or A would now
    // be called "foo".
    EXPECT_EQ(a->GetString("Name"), "A");
    EXPECT_EQ(b->GetString("Name"), "B");
}

TEST_F(Assignments, AFacetChangesOnePartOfAColourOrDate) {
    a->Set("Color", std::string("#102030"));
    // 255 is ff in hexadecimal and replaces only the first pair, 10; the 20 and 30 stay. The
    // action runs on B to show that the path picks the note.
    Action::Do(b, "$Color(/Notes/A).red=255");
    EXPECT_EQ(a->GetString("Color"), "#ff2030");

    a->Set("StartDate", std::string("2024-05-17T10:30:00+00:00"));
    STime before = a->GetDate("StartDate");
    // The 17th exists in February too, so the day can stay as it was.
    Action::Do(a, "$StartDate.month=2");
    STime after = a->GetDate("StartDate");
    EXPECT_EQ(after.Month(), 2);
    EXPECT_EQ(after.Year(), before.Year());
    EXPECT_EQ(after.Day(), before.Day());
    EXPECT_EQ(after.Hour(), before.Hour());
    EXPECT_EQ(after.Minute(), before.Minute());

    std::string const whole = a->GetString("StartDate");
    // The week is not a part that can be assigned, so the date stays whole.
    Action::Do(a, "$StartDate.week=3");
    EXPECT_EQ(a->GetString("StartDate"), whole);
}

// A date's text has a two-digit year and no seconds; a date attribute must get the date whole.
TEST_F(Assignments, ADateReachesADateAttributeWhole) {
    a->Set("StartDate", std::string("1850-05-17T10:30:45+00:00"));
    STime const start = a->GetDate("StartDate");
    struct Case {
        char const* action;
        double instant;
    };
    // The start has 45 seconds, so setting the second to 50 moves it by 5. Adding 1 to a date adds
    // one day, 86400 seconds.
    Case const cases[] = {
        {"$DueDate=$StartDate", start.Instant()},
        {"$DueDate=second($StartDate, 50)", start.Instant() + 5},
        {"$DueDate=date(9000,1,1)", STime(1, 1, 9000).Instant()},
        {"$DueDate=$StartDate+1", start.Instant() + 86400},
    };
    for (Case const& each : cases) {
        // Without this, an assignment that did nothing could pass on the value left by the case
        // before.
        a->Remove("DueDate");
        Action::Do(a, each.action);
        EXPECT_EQ(a->GetDate("DueDate").Instant(), each.instant) << each.action;
    }
}

TEST_F(Assignments, AnEmptyRightSideRemovesTheOwnValue) {
    notes->Set("Subtitle", std::string("inherited"));
    a->SetPrototype(notes);
    a->Set("Subtitle", std::string("own"));
    // Were an empty text stored instead, it would hide the prototype's value and the next line
    // would read "".
    Action::Do(a, "$Subtitle=");
    EXPECT_EQ(a->GetString("Subtitle"), "inherited");
}

TEST_F(Assignments, AWordWithADesignatorCopiesThatNotesValue) {
    notes->Set("Color", std::string("blue"));
    Action::Do(a, "$Color=Color(parent)");
    EXPECT_EQ(a->GetString("Color"), "blue");
    // A word that names no attribute is stored as written.
    Action::Do(a, "$Subtitle=nothing(parent)");
    // The designator is not stored with the word: "nothing(parent)" leaves "nothing".
    EXPECT_EQ(a->GetString("Subtitle"), "nothing");
}

TEST_F(Assignments, ReadOnlyAttributesAndUnknownNamesStayUnchanged) {
    // The creation date differs from run to run, so it is read first and compared with itself.
    std::string const created = a->GetString("Created");
    Action::Do(a, "$Created=\"2001-01-01\"; $Nonesuch=5");
    EXPECT_EQ(a->GetString("Created"), created);
    EXPECT_EQ(a->GetString("Nonesuch"), "");
}

}  // namespace
}  // namespace weft
