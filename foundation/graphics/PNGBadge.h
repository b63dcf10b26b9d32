#pragma once

#include <cstdint>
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
    // Whether the badge folders hold the badge now. A note's badge is asked about at every
    // drawing, and a name that is no file (a text badge) would mean a walk of the folders each
    // time, so the answer is kept until a badge folder changes.
    bool IsValid() const override;

    // The one badge of this name for the life of the program, so each badge file is read
    // at most once. Badges are asked for and drawn on the drawing thread only.
    static PNGBadge* Get(const std::string& name);

private:
    mutable bool found_ = false;
    // The badge folders' generation the answer was found in; 0 before any.
    mutable std::uint64_t foundIn_ = 0;

    static std::map<std::string, std::unique_ptr<PNGBadge>> cache;
};

}  // namespace weft
