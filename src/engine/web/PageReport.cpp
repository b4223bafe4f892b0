/*
 * Passes scene and clock changes to optional handlers on the page's Module object, dropping
 * repeats by comparing with the values last sent.
 */
#include "engine/web/PageReport.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, eggchute_page_frame, (const char* scene, int whole), {
    if (Module.eggchuteFrame) {
        Module.eggchuteFrame(UTF8ToString(scene), whole !== 0);
    }
});
EM_JS(void, eggchute_page_paused, (int paused), {
    if (Module.eggchutePaused) {
        Module.eggchutePaused(paused !== 0);
    }
});
// clang-format on

namespace engine::web {

void PageReport::Presented(std::string_view scene, bool whole) {
    // Without reported_, a first frame with an empty scene name that is not whole would match the
    // initial values and go unsent.
    if (reported_ && whole == whole_ && scene == scene_) {
        return;
    }
    reported_ = true;
    scene_ = std::string(scene);
    whole_ = whole;
    eggchute_page_frame(scene_.c_str(), whole ? 1 : 0);
}

void PageReport::Clock(bool stopped) {
    // The clock starts as running, so Clock(false) before any stop sends nothing.
    if (stopped == stopped_) {
        return;
    }
    stopped_ = stopped;
    eggchute_page_paused(stopped ? 1 : 0);
}

}  // namespace engine::web
