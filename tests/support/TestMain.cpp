#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Folders.h"
#include "platform/Fonts.h"
#include "platform/MainQueue.h"
#include "tests/support/TestSupport.h"

// GLib, fontconfig, Pango and ICU keep process-wide caches they never free; those are not our leaks.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libpango\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\n"
           "leak:libgio-2.0.so\nleak:libcairo.so\nleak:libharfbuzz.so\nleak:libicuuc.so\nleak:libicui18n."
           "so\n";
}

extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

// Every test process starts with private support and preference folders, so no test
// reads or writes the developer's own files; with the source tree's bundle; and with
// the pinned fonts, so text measures the same on every machine. The thread that runs the
// tests is the main thread: it pumps the main loop when a test asks for it.
int main(int argc, char** argv) {
    weft::platform::AdoptMainThread();
    setenv("WEFTWANDER_SUPPORT_FOLDER", weft::test::TemporaryFolder().c_str(), 1);
    setenv("WEFTWANDER_PREFERENCES_FOLDER", weft::test::TemporaryFolder().c_str(), 1);
    setenv("WEFTWANDER_BUNDLE_FOLDER", WEFT_SOURCE_RESOURCES, 1);
    weft::platform::PinFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
