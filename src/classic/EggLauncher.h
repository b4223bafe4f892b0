#pragma once

#include <vector>

#include "classic/ClassicPace.h"
#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Render.h"

namespace classic {

// The device game's launcher: items down the four chutes from a pool of finished ones, a pace
// schedule keyed by the score, the level fades, the rabbit and the ending. Generator and
// GeneratorTest are this one implementation with a different variant.
class EggLauncher : public engine::Component {
public:
    static constexpr std::size_t kPoolSlots = 500;

    engine::ObjectRef rabbit;                           // template of the rabbit (Rabbit)
    std::vector<engine::ObjectRef> eggs;                // item templates, drawn with equal chance
    std::vector<engine::AnimationClipRef> clips;        // roll-down of chutes 0..3
    std::vector<engine::Ref<engine::Animation>> anims;  // per template, its roll's player
    float time = 0;                                     // game clock of the last launch
    float delay = 6;                                    // least game seconds between launches
    engine::Ref<engine::SpriteRenderer> rect;           // the fade overlay on this object
    float delta = 0.001f;   // <= 0.015 fading in, > 0.015 idle, <= 0 fading out
    int rabbitScores = -1;  // the score at which the rabbit last came
    std::vector<engine::ObjectRef> deadEggs = std::vector<engine::ObjectRef>(kPoolSlots);

    void Awake() override;
    void Update() override;

    void PutEgg();
    void PutAnti(int randObject);
    void KillEgg(engine::GameObject& egg);
    void PutRabbit();
    void FadeIn();
    void FadeOut();

protected:
    explicit EggLauncher(PaceVariant variant) : variant_(variant) {}

private:
    bool isTest() const { return variant_ == PaceVariant::Test; }
    void ApplyPace();
    void PrepareNextLevel();
    void SetSpeed(float speed);
    void Ending();
    int DrawChute();
    // The first pooled item of template `index`'s kind; empties its slot. nullptr when none.
    engine::GameObject* TakeFromPool(std::size_t index);
    void SetRollClip(std::size_t templateIndex, int chute);

    PaceVariant variant_;
    int preparedAfter_ = -1;  // the level whose successor is being prepared
    int seenScores_ = -1;     // the score PutRabbit was last offered
};

}  // namespace classic
