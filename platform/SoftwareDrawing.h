#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace weft::platform {

// Where there is no GPU to render with, the toolkit's OpenGL is Mesa's software rasteriser:
// loading it costs tens of megabytes and part of a second at start, and it draws 2D slower
// than Cairo does. The toolkit reads its renderer from the environment once, as it starts.

// Whether the devices folder holds a GPU render node ("renderD128" and so on).
bool HasRenderNode(std::filesystem::path const& devices = "/dev/dri");

// The environment variables to set, as name and value, so that the toolkit draws with Cairo and
// never loads OpenGL: none where there is a render node or the user chose another renderer.
// gskRenderer and gdkDebug are the variables' values, null when unset.
std::vector<std::pair<std::string, std::string>> SoftwareDrawingSettings(bool hasRenderNode, char const* gskRenderer,
                                                                         char const* gdkDebug);

// Sets them for this process. Call before the toolkit starts and before any other thread.
void ChooseSoftwareDrawingWithoutGpu();

}  // namespace weft::platform
