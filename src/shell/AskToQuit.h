#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace shell {

class Quit;

// The menu's quit button: the same question as Back.
class AskToQuit : public engine::Component {
public:
    engine::Ref<Quit> quit;

    void OnPointerDown() override;
};

}  // namespace shell
