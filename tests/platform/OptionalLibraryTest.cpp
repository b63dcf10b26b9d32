/*
 * Checks that a library opened by name at run time either gives a filled table of functions or
 * gives none, with a message saying why. A table type lists its function pointers and looks them
 * up in its Find. The failure text is expected both from Failure and as a single log line.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/OptionalLibrary.h"
#include "tests/support/TestSupport.h"

namespace weft::platform {
namespace {

using test::LogCapture;

// zlib stands in for a library only some commands need: every machine that runs the tests has it.
struct Zlib {
    char const* (*zlibVersion)() = nullptr;
    void Find(SharedLibrary& library) { library.Find(zlibVersion, "zlibVersion"); }
};

struct ZlibWithMore : Zlib {
    int (*more)() = nullptr;
    // Hides the base's Find rather than overriding it, so the base's lookup has to be called
    // explicitly to fill zlibVersion too.
    void Find(SharedLibrary& library) {
        Zlib::Find(library);
        library.Find(more, "weft_no_such_function");
    }
};

TEST(OptionalLibrary, GivesTheFunctionsOfALibraryItFinds) {
    LogCapture capture;
    OptionalLibrary<Zlib> const zlib("libz.so.1", "Packing is not available");
    ASSERT_NE(zlib.Get(), nullptr);
    EXPECT_EQ(std::string(zlib.Get()->zlibVersion()).substr(0, 2), "1.");
    EXPECT_EQ(zlib.Failure(), "");
    EXPECT_TRUE(capture.Lines().empty());
}

// Whether the library gave no functions, and its failure.
template <typename Functions>
std::pair<bool, std::string> Opened(char const* name) {
    // The library object is local, so only the verdict and a string leave this function, no
    // function pointers.
    OptionalLibrary<Functions> const library(name, "Packing is not available");
    return {library.Get() == nullptr, library.Failure()};
}

TEST(OptionalLibrary, AMissingLibraryOrFunctionGivesNoneAndSaysWhy) {
    struct Case {
        char const* name;
        bool more;
        std::string failure;
    };
    Case const cases[] = {
        {"libweft-no-such-library.so.9", false,
         "Packing is not available: libweft-no-such-library.so.9: cannot open shared object file"},
        {"libz.so.1", true, "Packing is not available: libz.so.1 lacks weft_no_such_function"},
    };
    for (Case const& each : cases) {
        LogCapture capture;
        auto const [none, failure] = each.more ? Opened<ZlibWithMore>(each.name) : Opened<Zlib>(each.name);
        EXPECT_TRUE(none) << each.name;
        // Compares only as many characters as the case gives, since the loader's own message may
        // go on after them.
        EXPECT_EQ(failure.substr(0, each.failure.size()), each.failure);
        // Stops here unless there is exactly one line, which keeps the index below within range.
        ASSERT_EQ(capture.Lines().size(), 1u) << each.name;
        EXPECT_EQ(capture.Lines()[0].message, failure);
    }
}

}  // namespace
}  // namespace weft::platform
