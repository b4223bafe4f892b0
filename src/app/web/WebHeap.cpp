// The heap's own figures for the page's benchmark. WebAssembly memory never shrinks, so what
// the page shows is the high-water mark; these tell what is in use now and how high the heap
// has ever reached, read at the moment memory grows.
#include <emscripten/emscripten.h>
#include <malloc.h>

extern "C" EMSCRIPTEN_KEEPALIVE double eggchute_heap_in_use() {
    return double(mallinfo().uordblks);
}

extern "C" EMSCRIPTEN_KEEPALIVE double eggchute_heap_peak() {
    return double(mallinfo().usmblks);
}
