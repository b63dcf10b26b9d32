/*
 * Checks that a comma-separated list of expressions splits into arguments whose numeric values are
 * worked out for a given note.
 */
#include <gtest/gtest.h>

#include "foundation/time/STime.h"
#include "foundation/time/TimeSettings.h"
#include "language/Language.h"
#include "model/expressions/Action.h"
#include "model/expressions/ActionArgList.h"
#include "tests/language/LanguageNotes.h"

namespace weft {
namespace {

class PlotArguments : public test::LanguageNotes {
protected:
    PlotArguments() {
        InstallLanguage();
        TimeSettings::SetLocale("en_US");
        TimeSettings::SetTimeZone("GMT+01:00");
    }
    ~PlotArguments() override { Action::Install(nullptr); }
};

TEST_F(PlotArguments, EachArgumentIsEvaluatedForTheNote) {
    Node* note = Make("Bars");
    note->SetLong("Width", 4);
    note->Set("StartDate", "2026-03-04T08:00:00+01:00");
    // The empty piece between the two commas is dropped, so six pieces give five arguments and
    // index 1 is 12abc, read as 12. A name, an unclosed bracket and an index outside 0 to 4 give
    // 0.
    ActionArgList const list("$Width * 2,, 12abc, $StartDate, $Name, (1", ',');
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list.GetFor(note, 0), 8);
    EXPECT_EQ(list.GetFor(note, 1), 12);
    EXPECT_EQ(list.GetFor(note, 2), STime::For("2026-03-04T08:00:00+01:00").SecondsSince1970());
    EXPECT_EQ(list.GetFor(note, 3), 0);
    EXPECT_EQ(list.GetFor(note, 4), 0);
    EXPECT_EQ(list.GetFor(note, -1), 0);
    EXPECT_EQ(list.GetFor(note, 5), 0);
}

}  // namespace
}  // namespace weft
