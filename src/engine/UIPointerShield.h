#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A screen-space panel that takes the pointer. A press that begins under an active shield
// reaches no collider, no interface button drawn below it (a lower sortingOrder) and none of
// the game code that reads the pointer: the whole press, its release included, is used up,
// even when the shield is gone by the release. Buttons drawn at its order or above stay
// pressable, so a shield can carry its own controls. One that holds the keys also keeps every
// key (the Back key among them) from game code while it is active.
class UIPointerShield : public Component {
public:
    Vec2 size{0, 0};  // canvas units, centred on the object; zero covers the whole screen
    int sortingOrder = 0;
    bool holdsKeys = false;
};

}  // namespace engine
