#pragma once

#include "engine/Component.h"

namespace classic {

// The start-up element under the pause button (its child 1): shown until the resume check of
// the run. In a scene whose music already plays the check has run, so it hides at once. It
// steps aside (scale 0) while the pause panel is up, whose plate it would stick out of.
class ReadyLabel : public engine::Component {
public:
    void Start() override;
    void Update() override;
};

}  // namespace classic
