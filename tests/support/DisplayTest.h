#pragma once

#include <gtest/gtest.h>

#include "tests/support/VirtualDisplay.h"

namespace weft::test {

// A fixture over Base for tests that need GTK: the suite starts the virtual display, and each
// test is skipped when none could be had, before Base sets up. A derived SetUp calls this one
// first and returns when IsSkipped().
template <typename Base = ::testing::Test>
class DisplayTest : public Base {
protected:
    static void SetUpTestSuite() { ready_ = VirtualDisplay::StartGtk(); }
    static bool DisplayReady() { return ready_; }

    void SetUp() override {
        if (!ready_) GTEST_SKIP() << "no virtual display";
        Base::SetUp();
    }

private:
    static inline bool ready_ = false;
};

}  // namespace weft::test
