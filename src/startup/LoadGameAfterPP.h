#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {
class UIButton;
}

namespace startup {

// Accepts the privacy policy: remembers it, disables the button and moves on a second later.
class LoadGameAfterPP : public engine::Component {
public:
    engine::Ref<engine::UIButton> ppB;  // the accept button

    void Okay();  // bound to the accept button's press

private:
    engine::Routine LeaveAfterAccepting();
};

}  // namespace startup
