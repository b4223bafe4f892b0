/*
 * Brings one bomb's roll to one of two ends, with rolling_ letting only the first count. Awake
 * arms it; the basket's touch costs a foul and puts KillMe off by blastSeconds, while a roll that
 * ends by itself calls KillMe at once.
 */
#include "classic/ClassicBomb.h"

#include "classic/ItemParts.h"
#include "classic/Messages.h"
#include "state/ItemForms.h"
#include "state/SoundPlayer.h"
#include "state/Stats.h"

namespace classic {
namespace {

constexpr const char* kBasket = "Basket";

}  // namespace

void ClassicBomb::Awake() {
    ShowWhole(gameObject(), bomb, blast);
    anim = gameObject().GetComponent<engine::Animation>();
    rolling_ = true;
}

void ClassicBomb::Update() {
    if (!rolling_ || (anim && anim->isPlaying())) {
        return;
    }
    rolling_ = false;
    KillMe();
}

void ClassicBomb::OnContactBegin(engine::GameObject& other) {
    // Only the basket catches: two items that meet on the screen pass each other.
    if (!rolling_ || other.name() != kBasket) {
        return;
    }
    // Without this, Update would take the player stopped below for a bomb let go and return the
    // item before its blast had been shown.
    rolling_ = false;
    ++GameStats::Stats::Of(engine()).fouls;
    GameStats::SoundPlayer::PlaySound(engine(), "Explosion", SidePanOf(gameObject()));
    if (anim) {
        anim->Stop();
    }
    GameStats::ShowBroken(bomb, blast);
    Invoke(ItemMessages::KillMe, blastSeconds);
}

void ClassicBomb::KillMe() {
    if (engine::GameObject* item = gameObject().parent()) {
        ReturnToLauncher(*item);
    }
}

}  // namespace classic
