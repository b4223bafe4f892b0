#pragma once

#include "engine/Animation.h"
#include "engine/Component.h"

namespace classic {

// The device game's bomb, on the moving first child of an "Anti" item: caught, it explodes in
// the basket and costs a miss; let go, it rolls off the chute harmlessly. Either way the item
// (this object's parent) goes back to the launcher's pool.
class ClassicBomb : public engine::Component {
public:
    engine::ObjectRef bomb;   // child 0, the lit bomb
    engine::ObjectRef blast;  // child 1, the explosion
    engine::Ref<engine::Animation> anim;
    float blastSeconds = 0.8f;  // game seconds the explosion shows

    // Also run on each reuse from the launcher's pool (the "Awake" message).
    void Awake() override;
    void Update() override;
    void OnContactBegin(engine::GameObject& other) override;
    void KillMe();

private:
    bool rolling_ = false;
};

}  // namespace classic
