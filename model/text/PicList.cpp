/*
 * Keeps picture descriptors and, in a parallel vector, their compression flags. Positions drive
 * the searches and the sort, while frames are read and replaced by index. Lookups scan the whole
 * list and do not depend on its being sorted.
 */
#include "model/text/PicList.h"

#include <algorithm>

namespace weft {

PicDes PicDes::FromLegacy(std::int32_t length, std::int32_t offset, std::int16_t position, std::int16_t top,
                          std::int16_t left, std::int16_t bottom, std::int16_t right) {
    PicDes descriptor;
    descriptor.length = length;
    descriptor.offset = offset;
    descriptor.position = position;
    // SRect takes left before top and right before bottom, unlike the parameters here, so the
    // order is swapped on purpose.
    descriptor.frame = SRect(left, top, right, bottom);
    return descriptor;
}

PicList& PicList::operator=(PicList const& other) {
    // Assigning another list empties this one, in line with the copy constructor; assigning a list
    // to itself keeps its descriptors.
    if (this != &other) Clear();
    return *this;
}

void PicList::Clear() {
    descriptors_.clear();
}

void PicList::SetCount(int count) {
    if (count < 1) {
        Clear();
        return;
    }
    auto const wanted = static_cast<std::size_t>(count);
    // Flags of dropped descriptors stay, as the legacy list kept them.
    while (descriptors_.size() < wanted) {
        descriptors_.emplace_back();
        compressed_.push_back(0);
    }
    // Only shrinking has an effect here: going from 4 to 2 skips the loop and drops two, while
    // going from 2 to 4 has already appended two.
    descriptors_.resize(wanted);
}

bool PicList::GetPictureFrame(int i, SRect& frame) const {
    // at() throws std::out_of_range for a bad index, a negative one included, so the result is
    // never false.
    frame = descriptors_.at(i).frame;
    return true;
}

bool PicList::SetPictureFrame(int i, SRect const& frame) {
    descriptors_.at(i).frame = frame;
    return true;
}

int PicList::IndexOfPictureAt(int position) const {
    for (std::size_t i = 0; i < descriptors_.size(); ++i)
        if (descriptors_[i].position == position) return static_cast<int>(i);
    return -1;
}

int PicList::CountPicturesBefore(int position) const {
    // As unsigned, a position of -1 becomes 4294967295, so every descriptor at a non-negative
    // position counts as before it.
    auto const limit = static_cast<std::uint32_t>(position);
    return static_cast<int>(std::count_if(descriptors_.begin(), descriptors_.end(), [limit](PicDes const& d) {
        return static_cast<std::uint32_t>(d.position) < limit;
    }));
}

bool PicList::IsCompressed(int i) const {
    if (i < 0 || i >= Count()) return false;
    return static_cast<std::size_t>(i) < compressed_.size() && compressed_[i] != 0;
}

void PicList::SortDescriptors() {
    std::sort(descriptors_.begin(), descriptors_.end(),
              [](PicDes const& a, PicDes const& b) { return a.position < b.position; });
}

bool PicList::IsWindowsBitmap(std::string const& data) {
    // The length test comes first so that data shorter than two bytes is never indexed.
    return data.size() >= 2 && data[0] == 'B' && data[1] == 'M';
}

}  // namespace weft
