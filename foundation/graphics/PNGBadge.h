#pragma once

#include <map>
#include <memory>
#include <string>

#include "foundation/graphics/PNGImage.h"

namespace weft {

// A badge: a small image that notes may show, found by name in the badge folders.
class PNGBadge : public PNGImage {
public:
    explicit PNGBadge(std::string name);

    SFile GetFile() const override;

    // The one badge of this name for the life of the program, so each badge file is read
    // at most once. Badges are asked for and drawn on the drawing thread only.
    static PNGBadge* Get(const std::string& name);

private:
    static std::map<std::string, std::unique_ptr<PNGBadge>> cache;
};

}  // namespace weft
