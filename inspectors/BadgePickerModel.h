#pragma once

#include <functional>
#include <memory>
#include <string>

#include <cairo.h>

namespace weft {

namespace platform {
class OperationQueue;
}

// One cell of the badge picker's grid: a badge's name, "none" for the first cell, and its
// image once loaded. Main thread only, but for the load.
class BadgePickerModel : public std::enable_shared_from_this<BadgePickerModel> {
public:
    explicit BadgePickerModel(std::string name = "none") : name_(std::move(name)) {}

    std::string const& name() const { return name_; }
    // None until loaded, and for a badge whose image cannot be read.
    cairo_surface_t* image() const { return image_.get(); }
    // The badge's image, read now.
    void loadImage();
    // Reads the image on the queue; once it is on the main thread, tells loaded, unless the
    // model has gone meanwhile.
    void loadImageAsynchronously(platform::OperationQueue& queue, std::function<void()> loaded);

private:
    std::string name_;
    std::shared_ptr<cairo_surface_t> image_;
};

// The queue every picker's images load on.
platform::OperationQueue& BadgeImageQueue();

}  // namespace weft
