/*
 * Plays short visual effects for catches and misses. Picked and Fallen choose an effect by the
 * item's kind and only start it, by setting its timer to zero and showing its object. Update then
 * advances the running timers, and each effect hides its own object and sets its timer back to -1
 * when it is done.
 */
#include "field/CatchFeedback.h"

#include <algorithm>

#include "engine/Services.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "field/MainScript.h"
#include "state/PlayerSettings.h"

namespace field {
namespace {

constexpr float kBurstSeconds = 0.4f;
constexpr float kBurstFromScale = 0.6f;
constexpr float kBurstToScale = 1.9f;
constexpr float kEchoSeconds = 0.3f;
constexpr float kEchoToScale = 1.7f;
constexpr float kEchoAlpha = 1.0f;
constexpr float kFlashSeconds = 0.6f;
constexpr float kFlashAlpha = 0.75f;

constexpr engine::Color kEggTint{1.0f, 0.93f, 0.55f, 1};
constexpr engine::Color kHeartTint{1.0f, 0.55f, 0.7f, 1};
constexpr engine::Color kGlueTint{0.7f, 0.95f, 0.55f, 1};

float EaseOut(float u) {
    // Fast at first, slow at the end: u = 0.5 already gives 0.75.
    return 1 - (1 - u) * (1 - u);
}

}  // namespace

void CatchFeedback::Picked(engine::GameObject& item) {
    const GameStats::ItemKind kind = KindOf(item);
    const engine::Vec3 where = item.transform().position();
    if (GameStats::IsHazard(kind)) {
        Flash();
    } else if (kind == GameStats::ItemKind::Heart) {
        Pop(where, kHeartTint);
    } else if (kind == GameStats::ItemKind::Glue) {
        Pop(where, kGlueTint);
    } else {
        Pop(where, kEggTint);
        SpringScore();
    }
}

void CatchFeedback::Fallen(engine::GameObject& item) {
    // Only a fallen egg costs a miss; a bonus item falling by is no fault of the player's.
    if (KindOf(item) == GameStats::ItemKind::Egg) {
        Flash();
    }
}

GameStats::ItemKind CatchFeedback::KindOf(const engine::GameObject& item) const {
    // The field on this object owns the pool and knows each item's kind.
    const MainScript* field = gameObject().GetComponent<MainScript>();
    // Without a field component an item counts as an egg, so a catch still bursts and a fall still
    // flashes.
    return field ? field->KindOf(item) : GameStats::ItemKind::Egg;
}

void CatchFeedback::Update() {
    // MainScript changes the time scale with the pace and sets it to zero in a pause. Unscaled
    // time keeps the effects at the same length and lets them finish.
    const float dt = engine().time().unscaledDeltaTime();
    AnimateBursts(dt);
    AnimateEcho(dt);
    AnimateFlash(dt);
}

void CatchFeedback::CollectBursts() {
    // Set even when there is no holder, so the search for sprites happens once.
    collected_ = true;
    if (!bursts) {
        return;
    }
    // Children past the fourth are ignored, and with fewer than four the remaining slots keep no
    // sprite.
    const std::size_t count = std::min<std::size_t>(bursts->childCount(), kBursts);
    for (std::size_t i = 0; i < count; ++i) {
        pool_[i].sprite = bursts->child(i).GetComponent<engine::SpriteRenderer>();
    }
}

void CatchFeedback::Pop(engine::Vec3 where, engine::Color tint) {
    if (!collected_) {
        CollectBursts();
    }
    Burst& burst = pool_[std::size_t(next_)];
    // Slots are taken in turn, 0, 1, 2, 3 and 0 again, so a fifth catch within 0.4 seconds
    // restarts the oldest burst. Advancing before the sprite check keeps an empty slot from
    // blocking the ones after it.
    next_ = (next_ + 1) % kBursts;
    if (!burst.sprite) {
        return;
    }
    engine::GameObject& object = burst.sprite->gameObject();
    // The pool's holder sits at the origin unscaled, so a world point is a local one.
    object.transform().SetLocalPosition(where);
    burst.seconds = 0;
    burst.tint = tint;
    object.SetActive(true);
}

void CatchFeedback::SpringScore() {
    // Reduced motion drops the score's spring and the flash, while the bursts still play.
    if (!scoreEcho || !scores || GameStats::PlayerSettings::ReducedMotion(engine().store())) {
        return;
    }
    // The echo keeps the number shown at this moment, even if the score changes while it fades.
    scoreEcho->text = scores->text;
    echoSeconds_ = 0;
    scoreEcho->gameObject().SetActive(true);
}

void CatchFeedback::Flash() {
    if (!missFlash || GameStats::PlayerSettings::ReducedMotion(engine().store())) {
        return;
    }
    // Cover whatever the camera shows, whatever the screen's shape.
    if (const engine::Camera* camera = engine().world().mainCamera()) {
        const int height = engine().screenHeight();
        // A 1080 by 1920 screen gives 0.5625, so an orthographic size of 5.4 makes a flash 10.8
        // high and 6.075 wide. A height of zero falls back to 16:9 to avoid the division.
        const float aspect = height > 0 ? float(engine().screenWidth()) / float(height) : 16.0f / 9;
        const float h = 2 * camera->orthographicSize;
        missFlash->size = {h * aspect, h};
        const engine::Vec3 eye = camera->transform().position();
        missFlash->transform().SetLocalPosition({eye.x, eye.y, 0});
    }
    flashSeconds_ = 0;
    missFlash->gameObject().SetActive(true);
}

void CatchFeedback::AnimateBursts(float dt) {
    for (Burst& burst : pool_) {
        if (burst.seconds < 0 || !burst.sprite) {
            continue;
        }
        burst.seconds += dt;
        const float u = std::min(burst.seconds / kBurstSeconds, 1.0f);
        // Halfway through, at u = 0.5, the scale is 0.6 + 1.3 * 0.75 = 1.575, the turn is 20
        // degrees and the alpha is 0.75. The clamp on u makes a long frame end exactly at the
        // final size.
        const float scale = kBurstFromScale + (kBurstToScale - kBurstFromScale) * EaseOut(u);
        engine::GameObject& object = burst.sprite->gameObject();
        object.transform().SetLocalScale({scale, scale, 1});
        object.transform().SetLocalRotation(40.0f * u);
        engine::Color color = burst.tint;
        color.a = 1 - u * u;
        burst.sprite->color = color;
        if (u >= 1) {
            burst.seconds = -1;
            object.SetActive(false);
        }
    }
}

void CatchFeedback::AnimateEcho(float dt) {
    if (echoSeconds_ < 0 || !scoreEcho) {
        return;
    }
    echoSeconds_ += dt;
    const float u = std::min(echoSeconds_ / kEchoSeconds, 1.0f);
    const float scale = 1 + (kEchoToScale - 1) * EaseOut(u);
    engine::GameObject& object = scoreEcho->gameObject();
    object.transform().SetLocalScale({scale, scale, 1});
    scoreEcho->color.a = kEchoAlpha * (1 - u);
    if (u >= 1) {
        echoSeconds_ = -1;
        object.SetActive(false);
    }
}

void CatchFeedback::AnimateFlash(float dt) {
    if (flashSeconds_ < 0 || !missFlash) {
        return;
    }
    flashSeconds_ += dt;
    const float u = std::min(flashSeconds_ / kFlashSeconds, 1.0f);
    // Up in a blink, then it ebbs.
    const float rise = std::min(flashSeconds_ / 0.06f, 1.0f);
    // The peak comes at 0.06 seconds, where u = 0.1 and the alpha is 0.75 * 0.81, about 0.61. The
    // squared factor then fades it quickly at first and gently at the end.
    missFlash->color.a = kFlashAlpha * rise * (1 - u) * (1 - u);
    if (u >= 1) {
        flashSeconds_ = -1;
        missFlash->gameObject().SetActive(false);
    }
}

}  // namespace field
