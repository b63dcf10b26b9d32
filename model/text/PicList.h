#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/graphics/SRect.h"

namespace weft {

// Where one picture of the legacy text engine sits in a note's text, and its frame.
struct PicDes {
    std::int32_t length = 0;
    std::int32_t offset = 0;
    std::int32_t position = 0;
    SRect frame;

    // From the legacy layout: the frame given as top, left, bottom, right.
    static PicDes FromLegacy(std::int32_t length, std::int32_t offset, std::int16_t position,
                             std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right);
};

// The picture descriptors of a note's text. The pictures themselves live in the rich text's
// attachments, so a copy of the list starts empty and the list holds no picture data.
class PicList {
public:
    PicList() = default;
    // Descriptors read from a legacy document, none of them compressed.
    explicit PicList(std::vector<PicDes> descriptors)
        : descriptors_(std::move(descriptors)), compressed_(descriptors_.size(), 0) {}
    PicList(PicList const&) {}
    PicList& operator=(PicList const& other);
    virtual ~PicList() = default;

    virtual void Clear();
    virtual int Count() const { return static_cast<std::int16_t>(descriptors_.size()); }
    // Below 1 clears; otherwise adds empty descriptors, not compressed, or drops the last ones.
    virtual void SetCount(int count);
    // The index-taking operations need 0 <= i < Count().
    virtual int GetPicturePosition(int i) const { return descriptors_.at(i).position; }
    virtual bool GetPictureFrame(int i, SRect& frame) const;
    virtual bool SetPictureFrame(int i, SRect const& frame);
    // The first descriptor at exactly the position, or -1.
    virtual int IndexOfPictureAt(int position) const;
    // Positions compared as unsigned numbers.
    virtual int CountPicturesBefore(int position) const;
    // False outside the list.
    virtual bool IsCompressed(int i) const;
    virtual void SortDescriptors();
    // Whether the data starts as a Windows bitmap does ("BM").
    static bool IsWindowsBitmap(std::string const& data);

private:
    std::vector<PicDes> descriptors_;
    std::vector<int> compressed_;
};

}  // namespace weft
