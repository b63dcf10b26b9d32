#include <gtest/gtest.h>

#include <string>

#include "foundation/data/ISBN.h"

namespace weft {
namespace {

TEST(ISBN, CleansTheTextAndConvertsBetweenBothForms) {
    struct Case {
        char const* text;
        char const* isbn10;
        char const* isbn13;
    };
    Case const cases[] = {
        {"0-306-40615-2", "0306406152", "9780306406157"},
        {"978-0-306-40615-7", "0306406152", "9780306406157"},
        {"ISBN 0 306 40615 2", "0306406152", "9780306406157"},
        // An X counts ten in a check place and is written for a check of ten.
        {"0-8044-2957-X", "080442957X", "9780804429573"},
        {"978-0-8044-2957-3", "080442957X", "9780804429573"},
        // The check character given is kept as it is, never verified.
        {"0306406153", "0306406153", "9780306406157"},
        // Only thirteen characters are kept, so a longer text still holds a thirteen-digit form.
        {"978-0-306-40615-7 and 42", "0306406152", "9780306406157"},
        // Neither ten nor thirteen characters: no form at all.
        {"12345", "", ""},
        {"03064061521", "", ""},
        {"080442957x", "", ""},
        {"", "", ""},
    };
    for (Case const& each : cases) {
        ISBN const number(each.text);
        EXPECT_EQ(number.Isbn10(), each.isbn10) << each.text;
        EXPECT_EQ(number.Isbn13(), each.isbn13) << each.text;
    }
}

}  // namespace
}  // namespace weft
