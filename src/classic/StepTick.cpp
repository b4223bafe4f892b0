#include "classic/StepTick.h"

#include "classic/ItemParts.h"
#include "state/SoundPlayer.h"

namespace classic {

void StepTick::OnEnable() {
    // A pooled item comes back where its last roll ended: its first frame only takes note.
    placed_ = false;
}

void StepTick::Update() {
    const engine::Vec3 now = gameObject().transform().position();
    const bool moved = placed_ && now != last_;
    placed_ = true;
    last_ = now;
    if (!moved) {
        return;
    }
    const bool whole = gameObject().childCount() == 0 || gameObject().child(0).activeSelf();
    if (whole) {
        GameStats::SoundPlayer::PlaySound(engine(), "Tick", SidePanOf(gameObject()));
    }
}

}  // namespace classic
