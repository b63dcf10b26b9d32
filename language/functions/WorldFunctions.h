#pragma once

namespace weft {

// Registers with the node factory the functions on links, on the outside world (commands,
// export, speech, sound, notifications, status posts), on where a note stands and of
// measures (map distances, book numbers, intervals).
void RegisterWorldFunctions();

}  // namespace weft
