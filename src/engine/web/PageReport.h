#pragma once

#include <string>
#include <string_view>

namespace engine::web {

// Tells the page what the player sees: after a frame is presented, the loop passes the scene
// on screen and whether that frame was whole (every picture of it drawn). The page's
// Module.eggchuteFrame(scene, whole) hears of each change, not of every frame.
class PageReport {
public:
    void Presented(std::string_view scene, bool whole);

private:
    std::string scene_;
    bool whole_ = false;
    bool reported_ = false;
};

}  // namespace engine::web
