#include "engine/HeapTrim.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#include "engine/Sanitized.h"

#if defined(__GLIBC__) && !defined(EGGCHUTE_SANITIZED)
#define EGGCHUTE_TRIM_MALLOC 1
#include <malloc.h>
#endif

namespace engine {

void TrimHeap() {
#if defined(EGGCHUTE_TRIM_MALLOC)
    malloc_trim(0);
#endif
}

void MapLargeBlocksApart() {
#if defined(EGGCHUTE_TRIM_MALLOC)
    // A fixed threshold: glibc's own rises to the largest block freed so far, so after the
    // first scene every picture would come from the heap. Pictures of a screen's size are
    // megabytes; the GL driver's buffers of a frame, made and freed every frame, are less
    // and stay in the heap (mapped afresh each frame they would cost page faults).
    constexpr int kLargeBlockBytes = 4 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

}  // namespace engine
