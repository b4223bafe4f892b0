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

}  // namespace engine
