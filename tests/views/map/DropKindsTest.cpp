/*
 * Pins down the kinds of data a drop on the map may carry: their names, their order and the one
 * PreferredDropKind picks from the formats offered. The order is behaviour, since the earliest
 * kind in the table wins however the offer is arranged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/map/DropKinds.h"

namespace weft {
namespace {

TEST(DropKinds, TheElevenKindsKeepTheirOrder) {
    std::vector<std::string> names;
    for (DropKind const& kind : MapDropKinds()) names.push_back(kind.name);
    EXPECT_EQ(names, (std::vector<std::string>{"rich text", "plain text", "contact card", "file URL", "URL",
                                               "URL name", "note metadata", "library records", "file promise",
                                               "promised file content type", "calendar event"}));
}

TEST(DropKinds, TheEarliestOfferedKindWinsAndPromisesNeverMatch) {
    // The first case offers plain text before rich text and still gets rich text. A null chosen
    // expects no kind at all.
    struct Case {
        std::vector<std::string> offered;
        char const* chosen;
    } const cases[] = {
        {{"text/plain;charset=utf-8", "text/rtf"}, "rich text"},
        {{"text/calendar", "text/uri-list"}, "file URL"},
        {{"application/x-org.weftwander.metadata"}, "note metadata"},
        {{"text/calendar"}, "calendar event"},
        {{""}, nullptr},
        {{"image/png"}, nullptr},
    };
    for (Case const& c : cases) {
        DropKind const* kind = PreferredDropKind(c.offered);
        if (c.chosen == nullptr) {
            EXPECT_EQ(kind, nullptr);
        } else {
            ASSERT_NE(kind, nullptr) << c.chosen;
            EXPECT_EQ(kind->name, c.chosen);
        }
    }
}

}  // namespace
}  // namespace weft
