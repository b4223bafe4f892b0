/*
 * Switches its object off at start when the music already has a volume, and after that follows the
 * pause flag by scale alone, so the end of a pause does not bring back a label that was switched
 * off.
 */
#include "classic/ReadyLabel.h"

#include "engine/Audio.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "state/Stats.h"

namespace classic {

void ReadyLabel::Start() {
    const engine::GameObject* music = engine().world().Find("Music");
    const auto* source = music ? music->GetComponent<engine::AudioSource>() : nullptr;
    if (source && source->volume != 0) {
        gameObject().SetActive(false);
    }
}

void ReadyLabel::Update() {
    const float s = GameStats::Stats::Of(engine()).isPaused ? 0.0f : 1.0f;
    if (transform().localScale().x != s) {
        transform().SetLocalScale({s, s, 1});
    }
}

}  // namespace classic
