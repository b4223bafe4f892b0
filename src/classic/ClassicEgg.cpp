/*
 * Scores one egg per launch as a catch or a miss, whichever comes first after Awake sets rolling_.
 * A catch returns the egg at once, while a miss shows the broken form for brokenSeconds before
 * KillMe runs.
 */
#include "classic/ClassicEgg.h"

#include "classic/ItemParts.h"
#include "classic/Messages.h"
#include "state/ItemForms.h"
#include "state/SoundPlayer.h"
#include "state/Stats.h"

namespace classic {
namespace {

constexpr const char* kBasket = "Basket";

}  // namespace

void ClassicEgg::Awake() {
    ShowWhole(gameObject(), egg, brokenEgg);
    anim = gameObject().GetComponent<engine::Animation>();
    rolling_ = true;
}

void ClassicEgg::Update() {
    // With no player at all the roll counts as over at the first update.
    if (!rolling_ || (anim && anim->isPlaying())) {
        return;
    }
    // Counts the miss once, and keeps the broken egg from being caught while KillMe is pending.
    rolling_ = false;
    ++GameStats::Stats::Of(engine()).fouls;
    GameStats::SoundPlayer::PlaySound(engine(), "Fall", SidePanOf(gameObject()));
    GameStats::ShowBroken(egg, brokenEgg);
    Invoke(ItemMessages::KillMe, brokenSeconds);
}

void ClassicEgg::OnContactBegin(engine::GameObject& other) {
    // Only the basket catches: two items that meet on the screen pass each other.
    if (!rolling_ || other.name() != kBasket) {
        return;
    }
    rolling_ = false;
    ++GameStats::Stats::Of(engine()).scores;
    GameStats::SoundPlayer::PlaySound(engine(), "Pick", SidePanOf(gameObject()));
    RefreshScoreDisplay(engine());
    KillMe();
}

void ClassicEgg::KillMe() {
    ReturnToLauncher(gameObject());
}

}  // namespace classic
