#pragma once

#include "engine/Component.h"

namespace engine {
class Services;
}

namespace ads {

// Starts the ad service once, when its scene is created, and fixes the child-directed tag and
// the test mode for the rest of the run.
class AdInitialize : public engine::Component {
public:
    bool IsTest = false;
    bool isChildDirected = true;
    // The test mode the run was started with, one per engine (a slot of Services::state).
    static bool& IsTestMode(const engine::Services& engine);

    void Awake() override;
};

}  // namespace ads
