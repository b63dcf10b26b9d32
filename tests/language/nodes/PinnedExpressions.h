#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "foundation/time/TimeSettings.h"
#include "language/Language.h"
#include "model/expressions/Action.h"
#include "model/nodes/Node.h"
#include "tests/language/LanguageNotes.h"

namespace weft::test {

// An expression and the text it evaluates to.
struct ExpressionCase {
    char const* text;
    char const* value;
};

// The language installed over a document, with the locale, the time zone and the clock pinned:
// 12:00 on 3 March 2026 in a zone one hour east of Greenwich, United States English.
class PinnedExpressions : public LanguageNotes {
protected:
    static constexpr double kNow = 1772535600;  // 2026-03-03T12:00:00+01:00

    PinnedExpressions() {
        InstallLanguage();
        TimeSettings::SetLocale("en_US");
        TimeSettings::SetTimeZone("GMT+01:00");
        TimeSettings::PinNow(kNow);
        note = Make("Arch");
    }
    ~PinnedExpressions() override {
        TimeSettings::UnpinNow();
        Action::Install(nullptr);
    }

    // Newer ICU data put a narrow no-break space before "AM" and "PM"; the cases are written
    // with a plain space so that they hold for either.
    static std::string Plain(std::string text) {
        static constexpr std::string_view kNarrowSpace = "\u202f";
        for (auto at = text.find(kNarrowSpace); at != std::string::npos; at = text.find(kNarrowSpace, at))
            text.replace(at, kNarrowSpace.size(), " ");
        return text;
    }

    void ExpectAll(std::initializer_list<ExpressionCase> cases) const {
        for (ExpressionCase const& each : cases)
            EXPECT_EQ(Plain(Action::Evaluate(note, each.text)), each.value) << each.text;
    }

    Node* note = nullptr;
};

}  // namespace weft::test
