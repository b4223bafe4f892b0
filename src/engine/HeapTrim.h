#pragma once

namespace engine {

// Gives the heap's freed memory back to the system after a burst of work that is over (a
// scene's pictures, the movie), rather than keeping it resident. Does nothing where the
// allocator is not glibc's: under the sanitizers malloc_trim walks arenas theirs never set up.
void TrimHeap();

}  // namespace engine
