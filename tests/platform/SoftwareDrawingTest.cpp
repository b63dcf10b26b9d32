/*
 * Checks the choice of environment settings that make the toolkit draw in software, and the
 * detection of a render node that decides whether they are needed. The settings come from plain
 * arguments, so the cases leave the process environment alone. Detection works on a directory the
 * test fills itself.
 */
#include "platform/SoftwareDrawing.h"

#include <gtest/gtest.h>

#include <fstream>

namespace weft::platform {
namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

TEST(SoftwareDrawing, WithoutARenderNodeTheToolkitDrawsWithCairoAndLeavesGlUnloadedUnlessTheUserChoseOtherwise) {
    struct Case {
        char const* what;
        bool renderNode;
        char const* renderer;
        char const* debug;
        Settings expected;
    };
    std::vector<Case> const cases = {
        {"a GPU to render with", true, nullptr, nullptr, {}},
        {"nothing chosen", false, nullptr, nullptr, {{"GSK_RENDERER", "cairo"}, {"GDK_DEBUG", "gl-disable"}}},
        {"an empty choice", false, "", "", {{"GSK_RENDERER", "cairo"}, {"GDK_DEBUG", "gl-disable"}}},
        {"Cairo chosen already", false, "cairo", nullptr, {{"GDK_DEBUG", "gl-disable"}}},
        {"the user's flags kept", false, "cairo", "events", {{"GDK_DEBUG", "events,gl-disable"}}},
        {"GL off already", false, "cairo", "gl-disable", {}},
        {"GL chosen", false, "gl", nullptr, {}},
        {"another renderer chosen", false, "vulkan", "events", {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // The comparison covers order as well as content. With \"cairo\" and \"events\" given, the
        // renderer needs no setting, and the debug flags are extended to \"events,gl-disable\"
        // rather than replaced.
        EXPECT_EQ(SoftwareDrawingSettings(c.renderNode, c.renderer, c.debug), c.expected);
    }
}

TEST(SoftwareDrawing, OnlyARenderNodeCountsAsAGpu) {
    std::filesystem::path const devices = std::filesystem::path(testing::TempDir()) / "software-drawing-dri";
    // Clears what an interrupted run may have left, so that the first check sees a directory that
    // does not exist.
    std::filesystem::remove_all(devices);
    EXPECT_FALSE(HasRenderNode(devices));
    std::filesystem::create_directories(devices);
    std::ofstream(devices / "card0").put('\n');
    // A card entry alone is not enough; the answer changes only once renderD128 appears beside it.
    EXPECT_FALSE(HasRenderNode(devices));
    std::ofstream(devices / "renderD128").put('\n');
    EXPECT_TRUE(HasRenderNode(devices));
    std::filesystem::remove_all(devices);
}

}  // namespace
}  // namespace weft::platform
