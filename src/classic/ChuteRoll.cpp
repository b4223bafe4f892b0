/*
 * Enabling the object sets a flag that the next Update uses up to check the roll; every Update
 * also matches the body's simulation to child 0.
 */
#include "classic/ChuteRoll.h"

#include "engine/Animation.h"
#include "engine/Physics.h"

namespace classic {

void ChuteRoll::OnEnable() {
    launched_ = true;
}

void ChuteRoll::Update() {
    if (launched_) {
        launched_ = false;
        auto* player = gameObject().GetComponent<engine::Animation>();
        // Restarts only when a different clip is playing, so a correct roll keeps its progress.
        if (player && player->clip && player->isPlaying() &&
            player->playingClip() != player->clip.get()) {
            player->Play();
        }
    }
    auto* body = gameObject().GetComponent<engine::Rigidbody2D>();
    if (!body || gameObject().childCount() == 0) {
        return;
    }
    const bool whole = gameObject().child(0).activeSelf();
    if (body->simulated != whole) {
        body->simulated = whole;
    }
}

}  // namespace classic
