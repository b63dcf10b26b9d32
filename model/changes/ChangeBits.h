#pragma once

#include <cstdint>

namespace weft {

// The bits reported with a change of a note; views test them by these names.
inline constexpr std::uint64_t ChangedNode = 0x1;
inline constexpr std::uint64_t ChangedChildren = 0x2;
inline constexpr std::uint64_t ChangedContent = 0x4;
inline constexpr std::uint64_t ChangedPrefs = 0x8;
inline constexpr std::uint64_t ChangedSelection = 0x10;
inline constexpr std::uint64_t ChangedLink = 0x20;
inline constexpr std::uint64_t DeletedNode = 0x40;
inline constexpr std::uint64_t ChangedSorting = 0x100;
inline constexpr std::uint64_t ChangedShape = 0x200;
inline constexpr std::uint64_t Moved = 0x800;
inline constexpr std::uint64_t ChangedInspector = 0x1000;
inline constexpr std::uint64_t ChangedTime = 0x2000;

}  // namespace weft
