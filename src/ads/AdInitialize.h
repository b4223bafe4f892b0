#pragma once

#include "engine/Component.h"

namespace ads {

// Starts the ad service once, when its scene is created, and fixes the child-directed tag and
// the test mode for the rest of the run.
class AdInitialize : public engine::Component {
public:
    bool IsTest = false;
    bool isChildDirected = true;
    static inline bool IsTestMode = false;

    void Awake() override;
};

}  // namespace ads
