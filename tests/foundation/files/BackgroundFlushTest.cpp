#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "foundation/files/BackgroundFlush.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

// A flush that fails is reported when the flushing stops; one never asked for fails nothing.
TEST(BackgroundFlush, StoppingSaysWhetherEveryFlushWorked) {
    EXPECT_TRUE(BackgroundFlush().Stop());

    std::string const path = (test::TemporaryFolder() / "flushed").string();
    int file = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    BackgroundFlush flushed;
    for (int part = 0; part < 3; ++part) {
        ASSERT_EQ(write(file, "part", 4), 4);
        flushed.Ask(file);
    }
    EXPECT_TRUE(flushed.Stop());
    close(file);

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);  // a pipe cannot be flushed
    BackgroundFlush failing;
    failing.Ask(ends[1]);
    EXPECT_FALSE(failing.Stop());
    close(ends[0]);
    close(ends[1]);
}

}  // namespace
}  // namespace weft
