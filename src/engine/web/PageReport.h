#pragma once

#include <string>
#include <string_view>

namespace engine::web {

// Tells the page what the player sees: after a frame is presented, the loop passes the scene
// on screen and whether that frame was whole (every picture of it drawn). The page's
// Module.eggchuteFrame(scene, whole) hears of each change, not of every frame; likewise
// Module.eggchutePaused(paused) of the game's clock stopping (a pause, a question) and going on,
// so the page's sound can follow it.
class PageReport {
public:
    void Presented(std::string_view scene, bool whole);
    void Clock(bool stopped);

private:
    std::string scene_;
    bool whole_ = false;
    bool reported_ = false;
    bool stopped_ = false;
};

}  // namespace engine::web
