#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Render.h"
#include "state/ItemKind.h"

namespace field {

// What a catch and a miss feel like, beside the sound: a burst where the item lands in the
// basket, the score springing out of its board, and a red flash at the edges of the screen for
// a miss or a hit. It sits on the field's object and hears the same Picked/Fallen reports as
// the field; the effects are pooled scene objects, so a catch allocates nothing.
class CatchFeedback : public engine::Component {
public:
    static constexpr int kBursts = 4;

    engine::ObjectRef bursts;                 // children: the pooled burst sprites
    engine::Ref<engine::TextMesh> scores;     // the score display whose number springs out
    engine::Ref<engine::TextMesh> scoreEcho;  // drawn over it, grows and fades
    engine::Ref<engine::SpriteRenderer> missFlash;

    void Update() override;

    void Picked(engine::GameObject& item);
    void Fallen(engine::GameObject& item);

private:
    struct Burst {
        engine::Ref<engine::SpriteRenderer> sprite;
        float seconds = -1;  // < 0: idle
        engine::Color tint;
    };

    void Pop(engine::Vec3 where, engine::Color tint);
    void SpringScore();
    void Flash();
    void CollectBursts();
    GameStats::ItemKind KindOf(const engine::GameObject& item) const;
    void AnimateBursts(float dt);
    void AnimateEcho(float dt);
    void AnimateFlash(float dt);

    std::array<Burst, kBursts> pool_{};
    bool collected_ = false;
    int next_ = 0;
    float echoSeconds_ = -1;
    float flashSeconds_ = -1;
};

}  // namespace field
