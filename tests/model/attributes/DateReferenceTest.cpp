/*
 * Evaluates date expressions such as "$Due + 1 week" with a note as context and compares the
 * outcome with a date built from numbers. The fixture defines a date attribute and a string
 * attribute in the document's registry before it makes two notes. Each test then stores values on
 * those notes, directly or through a prototype, and compares dates as ISO 8601 text.
 */
#include <gtest/gtest.h>

#include "foundation/time/STime.h"
#include "model/attributes/Props.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

namespace weft {
namespace {

using T = AttributeType;

// Date text naming an attribute reads the value of the note it is translated for.
class DateReference : public ::testing::Test {
protected:
    DateReference() {
        Props& props = *document.AttributeStorage();
        props.CreateBasicAttribute("Due", props.Root(), true, T::kDate);
        props.CreateBasicAttribute("Start", props.Root(), true, T::kString);
        note = Node::Create("Task", document.Root());
        other = Node::Create("Other", document.Root(), note);
    }

    Hypertext document;
    Node* note;
    Node* other;
};

TEST_F(DateReference, ReadsTheNotesOwnDate) {
    note->Set("Due", Value::ForDate(STime(4, 1, 2013, 9, 15, 30)));
    EXPECT_EQ(STime::For("$Due + 1 week", note).ISO8601DateString(),
              STime(4, 8, 2013, 9, 15, 30).ISO8601DateString());
    EXPECT_EQ(STime::For("$Due", note).ISO8601DateString(), STime(4, 1, 2013, 9, 15, 30).ISO8601DateString());
    // A date kept as quoted text is read as the date it stands for.
    note->Set("Due", Value::ForDate("\"2013-04-01T09:15:30\""));
    EXPECT_EQ(STime::For("$Due + 1 day", note).ISO8601DateString(),
              STime(4, 2, 2013, 9, 15, 30).ISO8601DateString());
}

TEST_F(DateReference, ReadsInheritedValuesAndDateTextOfOtherKinds) {
    other->Set("Due", Value::ForDate(STime(12, 30, 2020, 18, 0, 0)));
    note->SetPrototype(other);
    // The value comes from the prototype, as the note has no "Due" of its own. 30 December plus
    // two days crosses the year's end, and 18:00 is kept.
    EXPECT_EQ(STime::For("$Due + 2 days", note).ISO8601DateString(),
              STime(1, 1, 2021, 18, 0, 0).ISO8601DateString());
    note->Set("Start", "2013-04-01");
    // "Start" is a string attribute, so its text is parsed as a date here. With no time given it
    // reads as midnight, and one day back from 1 April is 31 March.
    EXPECT_EQ(STime::For("$Start - 1 day", note).ISO8601DateString(),
              STime(3, 31, 2013, 0, 0, 0).ISO8601DateString());
}

TEST_F(DateReference, ANoteWithoutTheDateReadsNever) {
    EXPECT_TRUE(STime::For("$Due + 1 week", note).IsNever());
}

}  // namespace
}  // namespace weft
