#pragma once

namespace weft {

// Registers with the node factory the functions on links, on the outside world (commands,
// export, speech, sound) and on where a note stands.
void RegisterWorldFunctions();

}  // namespace weft
