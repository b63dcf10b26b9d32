/*
 * Checks and decodes picture bytes through gdk-pixbuf, keeping the original bytes for adornments
 * and the decoded pixels for writing TIFF.
 */
#include "exchange/import/ImportedImage.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "exchange/import/ImportLimits.h"
#include "foundation/files/SFile.h"

namespace weft {
namespace {

struct Header {
    bool tooLarge = false;
};

// Refuses the image before its pixels are allocated: the loader is told to make it tiny.
void SizePrepared(GdkPixbufLoader* loader, gint width, gint height, gpointer data) {
    // Widened to 64 bits before multiplying: 50000 by 50000 is 2500000000, more than a 32-bit int
    // holds.
    if (std::int64_t{width} * height <= ImportLimits::Current().pixels) return;
    static_cast<Header*>(data)->tooLarge = true;
    gdk_pixbuf_loader_set_size(loader, 1, 1);
}

}  // namespace

std::optional<ImportedImage> ImportedImage::FromBytes(std::string_view bytes) {
    if (bytes.empty() || static_cast<std::int64_t>(bytes.size()) > ImportLimits::Current().bytes) return {};
    std::unique_ptr<GdkPixbufLoader, decltype(&g_object_unref)> loader(gdk_pixbuf_loader_new(), g_object_unref);
    // The loader's callback writes here through a raw pointer, so this must outlive the writing
    // and closing of the loader.
    Header header;
    g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(SizePrepared), &header);
    bool const written = gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<guchar const*>(bytes.data()),
                                                 bytes.size(), nullptr) != 0;
    // Runs even after a failed write, because a loader has to be closed before its last reference
    // is dropped. Closing also reports data that ended too early, so its result counts too.
    bool const closed = gdk_pixbuf_loader_close(loader.get(), nullptr) != 0;
    if (!written || !closed || header.tooLarge) return {};
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
    if (pixbuf == nullptr) return {};
    ImportedImage image;
    image.bytes_ = std::string(bytes);
    image.width_ = gdk_pixbuf_get_width(pixbuf);
    image.height_ = gdk_pixbuf_get_height(pixbuf);
    // The loader owns the pixbuf and goes away on return, so the image takes a reference of its
    // own, which its copies share.
    image.pixbuf_ = std::shared_ptr<void>(g_object_ref(pixbuf), g_object_unref);
    return image;
}

std::optional<ImportedImage> ImportedImage::FromFile(SFile const& file) {
    // The file's size is tested before reading, to avoid loading a file that FromBytes would
    // refuse.
    if (!file.Exists() || file.IsDirectory() || file.FileSize() > ImportLimits::Current().bytes) return {};
    std::optional<std::string> const bytes = file.ReadData();
    if (!bytes) return {};
    return FromBytes(*bytes);
}

std::string ImportedImage::TIFF() const {
    gchar* buffer = nullptr;
    gsize size = 0;
    // Compression 5 is LZW.
    if (!gdk_pixbuf_save_to_buffer(static_cast<GdkPixbuf*>(pixbuf_.get()), &buffer, &size, "tiff", nullptr,
                                   "compression", "5", nullptr))
        return {};
    // TIFF data can hold zero bytes, so the length comes from size and not from a terminator.
    std::string tiff(buffer, size);
    g_free(buffer);
    return tiff;
}

}  // namespace weft
