/*
 * Runs the heart from launch to return. Awake resets it, Update waits for the roll-down to end and
 * then breaks it, and a contact takes back a miss and saves. Both ways out go through KillMe: at
 * once when caught, after the broken picture has had its second when not.
 */
#include "classic/HealthBonusEgg.h"

#include "classic/ItemParts.h"
#include "classic/Levels.h"
#include "classic/Messages.h"
#include "engine/Services.h"
#include "engine/Store.h"
#include "engine/World.h"
#include "state/ItemForms.h"
#include "state/SavedRun.h"
#include "state/SoundPlayer.h"
#include "state/Stats.h"

namespace classic {
namespace {

using GameStats::Stats;

constexpr float kBrokenSeconds = 1.0f;

const char* FoulTag(int fouls) {
    switch (fouls) {
        case 1:
            return "First Foul";
        case 2:
            return "Second Foul";
        case 3:
            return "Third Foul";
        default:
            return nullptr;
    }
}

}  // namespace

void HealthBonusEgg::Awake() {
    f = false;
    ShowWhole(gameObject(), egg, brokenEgg);
    anim = gameObject().GetComponent<engine::Animation>();
    RefreshScoreDisplay(engine());
}

void HealthBonusEgg::Update() {
    // Without an animation the heart breaks on its first update.
    if ((anim && anim->isPlaying()) || f) {
        return;
    }
    GameStats::SoundPlayer::PlaySound(engine(), "Fall", SidePanOf(gameObject()));
    GameStats::ShowBroken(egg, brokenEgg);
    Invoke(ItemMessages::KillMe, kBrokenSeconds);
    f = true;
}

void HealthBonusEgg::OnContactBegin(engine::GameObject& /*other*/) {
    GameStats::SoundPlayer::PlaySound(engine(), "Life", SidePanOf(gameObject()));
    auto& world = engine().world();
    // The icon is looked up before the count drops: at 2 misses "Second Foul" goes and the count
    // becomes 1. At 0 there is no tag and nothing is destroyed.
    if (const char* tag = FoulTag(Stats::Of(engine()).fouls)) {
        if (engine::GameObject* icon = world.FindWithTag(tag)) {
            world.Destroy(*icon);
        }
    }
    if (Stats::Of(engine()).fouls > 0) {
        --Stats::Of(engine()).fouls;
    }
    auto& store = engine().store();
    // Saved after the count has dropped. A score of 450 is stored as level 2.
    GameStats::SaveClassicRun(Stats::Of(engine()), store,
                              Stats::Of(engine()).scores / kScoresPerLevel);
    store.Flush();
    KillMe();
}

void HealthBonusEgg::KillMe() {
    ReturnToLauncher(gameObject());
}

}  // namespace classic
