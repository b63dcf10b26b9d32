#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "foundation/time/TimeSettings.h"
#include "language/Language.h"
#include "model/expressions/Action.h"
#include "model/nodes/Node.h"
#include "tests/language/LanguageNotes.h"

namespace weft::test {

// The language installed over a document with the locale and time zone pinned, and a table
// check of expression texts against their values.
class ExpressionCases : public LanguageNotes {
protected:
    struct Case {
        char const* text;
        std::string value;
    };

    ExpressionCases() {
        InstallLanguage();
        TimeSettings::SetLocale("en_US");
        TimeSettings::SetTimeZone("GMT+01:00");
        note = Make("Arch");
    }
    ~ExpressionCases() override { Action::Install(nullptr); }

    void ExpectAll(std::initializer_list<Case> cases) {
        for (Case const& each : cases) EXPECT_EQ(Action::Evaluate(note, each.text), each.value) << each.text;
    }

    Node* note = nullptr;
};

}  // namespace weft::test
