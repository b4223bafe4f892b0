#include "engine/HeapTrim.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define EGGCHUTE_FOREIGN_MALLOC 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define EGGCHUTE_FOREIGN_MALLOC 1
#endif
#if defined(__GLIBC__) && !defined(EGGCHUTE_FOREIGN_MALLOC)
#define EGGCHUTE_TRIM_MALLOC 1
#include <malloc.h>
#endif

namespace engine {

void TrimHeap() {
#if defined(EGGCHUTE_TRIM_MALLOC)
    malloc_trim(0);
#endif
}

}  // namespace engine
