/*
 * Polls the shared foul count and runs the ending once: over_ is set before any other step, so
 * later frames return at once. The launcher is disabled before the items are cleared, and the
 * saved level is zeroed and flushed last.
 */
#include "classic/GameOverWatch.h"

#include <vector>

#include "classic/ClassicBomb.h"
#include "classic/ClassicEgg.h"
#include "classic/ClueBonusEgg.h"
#include "classic/EggLauncher.h"
#include "classic/HealthBonusEgg.h"
#include "engine/Services.h"
#include "engine/Store.h"
#include "engine/World.h"
#include "state/SoundPlayer.h"
#include "state/Stats.h"

namespace classic {
namespace {

constexpr int kMissesToLose = 3;

// The launched object an item behaviour belongs to, or nullptr for none.
engine::Component* ItemBehaviour(engine::GameObject& object) {
    if (auto* c = object.GetComponent<ClassicEgg>()) {
        return c;
    }
    if (auto* c = object.GetComponent<HealthBonusEgg>()) {
        return c;
    }
    if (auto* c = object.GetComponent<ClueBonusEgg>()) {
        return c;
    }
    return object.GetComponent<ClassicBomb>();
}

}  // namespace

void GameOverWatch::Update() {
    if (over_ || GameStats::Stats::Of(engine()).fouls < kMissesToLose) {
        return;
    }
    over_ = true;
    if (engine::GameObject* generator = launcher.get()) {
        if (auto* run = generator->GetComponent<EggLauncher>()) {
            run->SetEnabled(false);
        }
    }
    ClearItems();
    if (gameOver) {
        gameOver->SetActive(true);
    }
    GameStats::SoundPlayer::PlaySound(engine(), "Fail");
    auto& store = engine().store();
    store.SetInt(GameStats::Keys::Level, 0);
    store.Flush();
}

void GameOverWatch::ClearItems() {
    // Items are gathered first and acted on afterwards, so none is switched off while the world is
    // still being walked.
    std::vector<std::pair<engine::Component*, engine::ObjectRef>> items;
    engine().world().ForEachObject([&items](engine::GameObject& object) {
        if (!object.activeInHierarchy()) {
            return;
        }
        if (engine::Component* behaviour = ItemBehaviour(object)) {
            const bool moving = object.GetComponent<ClassicBomb>() != nullptr;
            // A bomb's behaviour sits on a child of the object to hide, so the parent goes;
            // without a parent the bomb's own object does.
            engine::GameObject* root = moving && object.parent() ? object.parent() : &object;
            items.emplace_back(behaviour, root);
        }
    });
    for (auto& [behaviour, root] : items) {
        // Drops a pending delayed call, such as the KillMe a broken heart has queued, which would
        // hand the item back to the launcher.
        behaviour->CancelInvoke();
        if (root) {
            root->SetActive(false);
        }
    }
}

}  // namespace classic
