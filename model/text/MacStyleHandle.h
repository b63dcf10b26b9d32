#pragma once

#include <cstdint>
#include <vector>

#include "foundation/graphics/PColor.h"
#include "model/text/StyleElement.h"

namespace weft {

// A view over a native style scrap, which it does not own: a handle to a block holding a
// 16-bit count and that many 20-byte run entries in host byte order. No handle reads as a
// scrap without entries.
class MacStyleHandle {
public:
    explicit MacStyleHandle(unsigned char* const* handle) : handle_(handle) {}
    virtual ~MacStyleHandle() = default;

    virtual int GetCount() const;
    // The address of entry i; none without a handle or past the last entry.
    unsigned char* GetStyle(int i) const;
    // The runs without those that repeat the look of the run before.
    std::vector<StyleElement> AsStyleVector() const;
    // Size, line height and ascent times the factor, rounded to whole points.
    virtual void ScaleBy(double factor);
    virtual void TranslateColor(PColor const& from, PColor const& to);

private:
    unsigned char* const* handle_;
};

}  // namespace weft
