#pragma once
// Memory the process has not touched yet costs a page fault per 4 KB page the first time it is
// written: a scene that makes its canvases (tens of megabytes) in the frame it opens pays
// milliseconds for that alone. So the process keeps the memory it frees for its next
// allocations instead of handing it back to the system at once, and a loading page can touch
// the memory the next scene will take, a few megabytes a frame, ahead of its build.
//
// Where the C library offers no such control (anything but glibc), these do nothing, or only
// touch memory that the system may take back; in a web page they do nothing.

#include <cstddef>

namespace eng {

// Freed memory stays with the process for reuse, and large blocks come from the heap, where
// freed ones can be reused, rather than straight from the system.
void KeepFreedMemory();

// Touches `bytes` of fresh memory and holds it until ReleaseTouchedMemory, which frees it
// all into the heap, ready for the allocations that follow.
void TouchFreshMemory(std::size_t bytes);
void ReleaseTouchedMemory();
std::size_t TouchedMemory();  // held by TouchFreshMemory and not released yet

// Makes room in the heap for a block of `bytes` that is coming, by taking one and freeing it
// untouched. A web page's heap grows when an allocation finds no room, which can take a frame's
// time; made room for ahead, the block finds it, and the heap grows no more than it would.
void MakeRoomFor(std::size_t bytes);

}  // namespace eng
