#pragma once

#include <gtest/gtest.h>

#include "foundation/time/DateTranslator.h"
#include "foundation/time/STime.h"
#include "foundation/time/TimeSettings.h"

namespace weft::test {

// Tuesday 5 March 2013 10:20:30 at +01:00.
constexpr double kPinnedNow = 1362475230;

// Every date test runs in a zone one hour east of Greenwich, in US English, at a pinned instant.
class PinnedTime : public ::testing::Test {
protected:
    void SetUp() override {
        DateTranslator::SetRegionCode("");
        TimeSettings::SetLocale("en_US");
        TimeSettings::SetTimeZone("GMT+01:00");
        TimeSettings::PinNow(kPinnedNow);
    }
    void TearDown() override { TimeSettings::UnpinNow(); }

    // Seconds since 1970 of a time of day written at +01:00.
    static double AtPlusOne(int year, int month, int day, int hour, int minute, int second) {
        return UtcSeconds(year, month, day, hour, minute, second) - 3600;
    }

    static double UtcSeconds(int year, int month, int day, int hour, int minute, int second) {
        // Days from civil, so expectations do not lean on the calendar under test.
        year -= month <= 2;
        long era = (year >= 0 ? year : year - 399) / 400;
        long yearOfEra = year - era * 400;
        long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
        long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
        double days = era * 146097 + dayOfEra - 719468;
        return days * 86400 + hour * 3600 + minute * 60 + second;
    }
};

}  // namespace weft::test
