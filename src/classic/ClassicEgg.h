#pragma once

#include "engine/Animation.h"
#include "engine/Component.h"

namespace classic {

// The device game's plain egg: caught when it touches the basket (a point, "Pick"), broken when
// its roll ends untouched (a miss, "Fall"); either way it goes back to the launcher's pool.
class ClassicEgg : public engine::Component {
public:
    engine::ObjectRef egg;        // child 0, the whole egg
    engine::ObjectRef brokenEgg;  // child 1, the broken one on the ground
    engine::Ref<engine::Animation> anim;
    float brokenSeconds = 1.0f;  // game seconds the broken egg stays

    // Also run on each reuse from the launcher's pool (the "Awake" message).
    void Awake() override;
    void Update() override;
    void OnContactBegin(engine::GameObject& other) override;
    void KillMe();

private:
    bool rolling_ = false;
};

}  // namespace classic
