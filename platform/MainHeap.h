#pragma once

namespace weft::platform {

// A fresh page of memory costs dearly where the machine is virtual: opening a large document,
// the main thread spent a fifth of its time before the first frame taking them, a small page
// at a time. While the program starts, the main thread's heap has room at its top marked for
// the system's huge pages, so that the toolkit, the window, the map's records and its items
// come a huge page at a time. Room never touched costs address space only.

// Sets the room out. Call first in main, before any other thread.
void SetOutMainHeap();

// Once the first window has drawn: the heap gives back what is freed at its top as usual.
void EndMainHeapRoom();

// Gives back to the system what the heaps hold freed; while the room lasts, all but the room.
void ReleaseFreedMemory();

}  // namespace weft::platform
