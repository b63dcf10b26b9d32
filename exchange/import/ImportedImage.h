#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace weft {

class SFile;

// A picture brought by a paste or a drop: its bytes as they came, decoded once to learn that
// they are an image and its size. Bytes beyond the import's size limit, or a header that claims
// more pixels than its pixel limit, make no image.
class ImportedImage {
public:
    static std::optional<ImportedImage> FromBytes(std::string_view bytes);
    static std::optional<ImportedImage> FromFile(SFile const& file);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::string const& Bytes() const { return bytes_; }
    // The image written as TIFF with LZW compression; empty when it cannot be written.
    std::string TIFF() const;

private:
    ImportedImage() = default;

    std::string bytes_;
    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<void> pixbuf_;  // GdkPixbuf
};

}  // namespace weft
