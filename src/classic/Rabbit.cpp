/*
 * Plays one visit of the rabbit, its stages told apart by time and by the text in the balloon.
 * Start takes the score once, so points gained later do not change the line, and empties the
 * shared text. Update puts the line up when the arrival has ended and takes it down after the
 * delay. Leave sets time to -1, a value that neither counts on nor lets the rabbit speak again.
 */
#include "classic/Rabbit.h"

#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "localization/Localization.h"
#include "state/SoundPlayer.h"
#include "state/Stats.h"

namespace classic {

void Rabbit::Start() {
    anim = gameObject().GetComponent<engine::Animation>();
    scores = GameStats::Stats::Of(engine()).scores;
    auto& world = engine().world();
    engine::GameObject* phrase = world.Find("RabbitsPhrase");
    rabbitsReplica = phrase ? phrase->GetComponent<engine::TextMesh>() : nullptr;
    rabbitsBaloon = world.Find("RabbitBaloon");
    if (rabbitsReplica) {
        rabbitsReplica->text.clear();
    }
}

void Rabbit::Update() {
    // The time below is unscaled and runs on while the game clock is stopped, so a pause needs its
    // own test.
    if (GameStats::Stats::Of(engine()).isPaused) {
        return;
    }
    if (time >= 0) {
        time += engine().time().unscaledDeltaTime();
    }
    const bool arriving = anim && anim->isPlaying();
    // A missing text counts as empty, so the lookup below still runs and sends the rabbit away.
    const bool replicaEmpty = !rabbitsReplica || rabbitsReplica->text.empty();
    if (!arriving && replicaEmpty && time > -1) {
        const auto& lines = GameStats::Localization::Of(engine()).phrases;
        const auto line = lines.find(scores);
        if (line == lines.end() || line->second.empty() || !rabbitsReplica) {
            // Nothing to say (the tables changed, or the scene has no balloon): it would
            // otherwise try again every frame.
            Leave();
            return;
        }
        rabbitsReplica->text = line->second;
        GameStats::SoundPlayer::PlaySound(engine(), "RabbitSpeak");
        SetBalloon(true);
        time = 0;
        return;
    }
    if (time > 0 && time >= textDelay) {
        if (rabbitsReplica) {
            rabbitsReplica->text.clear();
        }
        SetBalloon(false);
        Leave();
    }
}

void Rabbit::Leave() {
    if (anim) {
        anim->Play("Rabbit2");
    }
    time = -1;
}

void Rabbit::SetBalloon(bool shown) {
    if (rabbitsBaloon) {
        const float s = shown ? 1.0f : 0.0f;
        rabbitsBaloon->transform().SetLocalScale({s, s, s});
    }
}

}  // namespace classic
