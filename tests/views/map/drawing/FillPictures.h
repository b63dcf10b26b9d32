#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "foundation/files/SFile.h"

namespace weft::test {

// Writes a JPEG into the user's fill folder (or beside it, for a name with a path): the left
// part up to `split` in one colour, the rest in another.
inline void WriteFillPicture(std::string const& name, int width, int height, uint32_t left, uint32_t right,
                             int split) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, false, 8, width, height);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    int const stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t const colour = x < split ? left : right;
            guchar* p = pixels + y * stride + x * 3;
            p[0] = colour >> 16 & 0xff;
            p[1] = colour >> 8 & 0xff;
            p[2] = colour & 0xff;
        }
    }
    std::string const path = SFile::UserFillFolder().UnixPath() + name + ".jpg";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    gdk_pixbuf_save(pixbuf, path.c_str(), "jpeg", nullptr, "quality", "100", nullptr);
    g_object_unref(pixbuf);
}

inline void WriteFillPicture(std::string const& name, int width, int height, uint32_t colour) {
    WriteFillPicture(name, width, height, colour, colour, width);
}

}  // namespace weft::test
