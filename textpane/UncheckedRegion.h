#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace weft {

// The stretches of a text whose spelling is not checked yet. Edits add what they touched and
// move what follows them; the checker takes a slice at a time from the front, widens it to
// whole words and reports what it checked, so that typing never re-checks the whole text.
// Positions are the text view's characters. Main thread only, as the text view.
class UncheckedRegion {
public:
    struct Range {
        std::size_t start = 0;
        std::size_t end = 0;  // equal to start where text was erased: the words that met there
        bool operator==(Range const&) const = default;
    };

    // The whole text of the length needs checking (a text loaded, settings changed).
    void reset(std::size_t length);
    void clear() { ranges_.clear(); }
    bool empty() const { return ranges_.empty(); }
    std::vector<Range> const& ranges() const { return ranges_; }

    // Text of the length came in at the position: it is unchecked, and what follows moves on.
    void inserted(std::size_t at, std::size_t length);
    // The text from start to end went: the words that meet at start are unchecked, and what
    // follows moves back.
    void erased(std::size_t start, std::size_t end);

    // At most `most` characters from the front of the first unchecked stretch; none when all
    // is checked.
    std::optional<Range> nextSlice(std::size_t most) const;
    // The range was checked; it may reach beyond the slice it was widened from.
    void checked(Range range);

private:
    void add(Range range);

    // Sorted, apart and not touching.
    std::vector<Range> ranges_;
};

}  // namespace weft
