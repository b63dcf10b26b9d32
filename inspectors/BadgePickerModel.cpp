/*
 * Reads badge images either at once or on a shared queue, whose results are handed to the model on
 * the main thread.
 */
#include "inspectors/BadgePickerModel.h"

#include "foundation/graphics/PNGBadge.h"
#include "platform/MainQueue.h"
#include "platform/OperationQueue.h"

namespace weft {

namespace {

// Read apart from the program's badge cache, which belongs to the drawing thread.
std::shared_ptr<cairo_surface_t> ReadBadge(std::string const& name) {
    PNGBadge badge(name);
    cairo_surface_t* image = badge.Image();
    if (image == nullptr) return nullptr;
    // Takes a reference of its own, so the surface outlives the local PNGBadge; the deleter gives
    // it back.
    return {cairo_surface_reference(image), cairo_surface_destroy};
}

}  // namespace

platform::OperationQueue& BadgeImageQueue() {
    static platform::OperationQueue queue(4, "org.weftwander.badges");
    return queue;
}

void BadgePickerModel::loadImage() {
    image_ = name_ == "none" ? nullptr : ReadBadge(name_);
}

void BadgePickerModel::loadImageAsynchronously(platform::OperationQueue& queue, std::function<void()> loaded) {
    // The "none" cell has no image to wait for, so loaded is not called for it.
    if (name_ == "none") return;
    std::weak_ptr<BadgePickerModel> weak = weak_from_this();
    // Holds the model weakly and copies its name, so waiting work neither keeps a cell alive nor
    // touches it off the main thread.
    queue.Add([weak, name = name_, loaded = std::move(loaded)] {
        if (weak.expired()) return;
        std::shared_ptr<cairo_surface_t> image = ReadBadge(name);
        platform::RunOnMain(weak, [image = std::move(image), loaded](BadgePickerModel& model) {
            model.image_ = image;
            if (loaded) loaded();
        });
    });
}

}  // namespace weft
