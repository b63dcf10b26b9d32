/*
 * Checks functions that measure or convert: the distance between two notes, the two forms of a
 * book number and the time between two dates. The fixture places notes by corner and size, and the
 * expressions name them by path. Unusable or missing arguments give 0 for a distance and empty
 * text for the others.
 */
#include <gtest/gtest.h>

#include "model/nodes/Node.h"
#include "tests/language/nodes/PinnedExpressions.h"

namespace weft {
namespace {

class Measures : public test::PinnedExpressions {
protected:
    Measures() {
        // The centre is the corner plus half the size: A lies at (12, 21) and B at (15, 25), which
        // gives the distance 5. Wide shares A's corner, but its size moves its centre to (15, 24).
        Place(Make("A"), 10, 20, 4, 2);
        Place(Make("B"), 13, 24, 4, 2);  // centres 3 and 4 apart
        Place(Make("Wide"), 10, 20, 10, 8);
        Place(Make("Off"), -1e6, 1e6, 0, 0);
    }

    static void Place(Node* note, double x, double y, double width, double height) {
        note->SetDouble("Xpos", x);
        note->SetDouble("Ypos", y);
        note->SetDouble("Width", width);
        note->SetDouble("Height", height);
    }
};

TEST_F(Measures, DistanceIsBetweenTheCentresOfTheTwoNotes) {
    ExpectAll({
        {"distance(\"/A\", \"/B\")", "5"},
        {"distance(\"/B\", \"/A\")", "5"},
        {"distance(\"/A\", \"/A\")", "0"},
        // Corners differ, centres agree: (15, 24) and (12, 21) against (12, 21).
        {"distance(\"/Wide\", \"/A\")", "4.24264"},
        {"distance(\"/A\", \"/Off\")", "1.41421e+06"},
        // A path that names no note, or a missing argument, measures nothing.
        {"distance(\"/A\", \"/Nowhere\")", "0"},
        {"distance(\"/Nowhere\", \"/A\")", "0"},
        {"distance(\"/A\")", "0"},
        {"distance()", "0"},
    });
}

// The check digit is worked out anew for the other form: 978030640615 has the weighted sum 93, so
// 7 completes it to 100. A number already in the wanted form only loses its hyphens.
TEST_F(Measures, BookNumbersConvertBetweenTheirForms) {
    ExpectAll({
        {"isbn13(\"0-306-40615-2\")", "9780306406157"},
        {"isbn10(\"978-0-306-40615-7\")", "0306406152"},
        {"isbn10(\"0-306-40615-2\")", "0306406152"},
        {"isbn13(\"9780306406157\")", "9780306406157"},
        {"isbn10(\"12345\")", ""},
        {"isbn13(\"12345\")", ""},
        {"isbn10()", ""},
    });
}

// Days appear only when there are some, and hours are left out below one hour, so two minutes read
// "02:00". Dates in reverse order put a minus in front of the same text.
TEST_F(Measures, IntervalRunsFromTheFirstDateToTheSecond) {
    ExpectAll({
        {"interval(date(2015,12,25), date(2015,12,26,23))", "1 day 23:00:00"},
        {"interval(date(2015,12,26,23), date(2015,12,25))", "-1 day 23:00:00"},
        {"interval(date(2015,12,25,10,5), date(2015,12,25,10,7))", "02:00"},
        {"interval(date(2015,12,25), date(2016,1,4,1))", "10 days 01:00:00"},
        {"interval(date(2015,12,25), date(2015,12,25))", "00:00"},
        {"interval(date(2015,12,25))", ""},
        {"interval()", ""},
    });
}

}  // namespace
}  // namespace weft
