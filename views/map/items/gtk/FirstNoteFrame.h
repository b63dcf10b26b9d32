#pragma once

namespace weft {

// Called as a note's item draws. With WEFT_FIRST_FRAME set in the environment, the first such
// drawing is reported once on standard error ("first note frame: <ms since the process began>
// ms, <resident bytes> bytes"), so the start of a large document can be timed from outside;
// set to "exit", the program then ends as soon as that frame is drawn.
void FirstNoteFrameDrawn();

}  // namespace weft
