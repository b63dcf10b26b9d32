/*
 * Works out whether the toolkit should draw with Cairo instead of OpenGL, and puts the answer into
 * the process's environment. ChooseSoftwareDrawingWithoutGpu looks for a render node and hands the
 * result, with the two variables' present values, to SoftwareDrawingSettings. That function only
 * computes; the pairs it returns are then set one by one.
 */
#include "platform/SoftwareDrawing.h"

#include <cstdlib>
#include <string_view>

namespace weft::platform {

namespace {

constexpr std::string_view kGlOff = "gl-disable";

}  // namespace

bool HasRenderNode(std::filesystem::path const& devices) {
    std::error_code unreadable;
    // If the folder cannot be opened, the error code is set and the loop has no entries, so the
    // answer is false and nothing is thrown.
    for (auto const& entry : std::filesystem::directory_iterator(devices, unreadable)) {
        if (entry.path().filename().string().starts_with("renderD")) return true;
    }
    return false;
}

std::vector<std::pair<std::string, std::string>> SoftwareDrawingSettings(bool hasRenderNode, char const* gskRenderer,
                                                                         char const* gdkDebug) {
    if (hasRenderNode) return {};
    std::string_view const renderer = gskRenderer != nullptr ? gskRenderer : "";
    // An empty value counts as unset. A user who already chose "cairo" still gets the GDK_DEBUG
    // flag below.
    if (!renderer.empty() && renderer != "cairo") return {};
    std::vector<std::pair<std::string, std::string>> settings;
    if (renderer.empty()) settings.emplace_back("GSK_RENDERER", "cairo");
    // The user's own debugging flags are kept.
    std::string const debug = gdkDebug != nullptr ? gdkDebug : "";
    // A value of "events" becomes "events,gl-disable"; one that already contains the flag is left
    // as it is.
    if (debug.empty())
        settings.emplace_back("GDK_DEBUG", kGlOff);
    else if (debug.find(kGlOff) == std::string::npos)
        settings.emplace_back("GDK_DEBUG", debug + "," + std::string(kGlOff));
    return settings;
}

void ChooseSoftwareDrawingWithoutGpu() {
    // The list owns its strings and is complete before the first setenv, which may invalidate the
    // pointers getenv gave.
    for (auto const& [name, value] :
         SoftwareDrawingSettings(HasRenderNode(), std::getenv("GSK_RENDERER"), std::getenv("GDK_DEBUG")))
        setenv(name.c_str(), value.c_str(), 1);
}

}  // namespace weft::platform
