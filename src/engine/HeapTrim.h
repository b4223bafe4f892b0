#pragma once

namespace engine {

// Gives the heap's freed memory back to the system after a burst of work that is over (a
// scene's pictures, the movie), rather than keeping it resident. Does nothing where the
// allocator is not glibc's: under the sanitizers malloc_trim walks arenas theirs never set up.
void TrimHeap();

// Large blocks (pictures and textures of a screen's size) get mappings of their own, given back
// the moment they are freed, instead of the heap's reuse that keeps a gone scene's pages
// resident between what still lives. Called once, at the start.
void MapLargeBlocksApart();

}  // namespace engine
