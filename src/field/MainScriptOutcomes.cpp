// What a caught or fallen item does to the run: score, misses, hits, glue and hearts, and the
// two-second hold after a miss or a hit.
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "field/MainScript.h"
#include "field/Messages.h"
#include "state/PlayerSettings.h"
#include "state/SoundPlayer.h"
#include "state/Stats.h"

namespace field {
namespace {

constexpr float kTopSpeedForCatches = 2.35f;
constexpr float kSpeedPerCatch = 0.02f;
constexpr float kGlueSlowdown = 0.5f;
constexpr float kGlueSeconds = 12.0f;
constexpr float kGlueNeedsScaleAbove = 0.75f;
constexpr float kHoldSeconds = 2.0f;
constexpr int kLifeLostBuzzMs = 160;
constexpr int kMissesToLose = 3;

using GameStats::ItemKind;
using GameStats::SoundPlayer;
using GameStats::Stats;

// A hazard reports its root, which stays at the middle while its first child rolls.
float ItemPan(const engine::GameObject& item) {
    const float x = item.childCount() > 0 && item.transform().localPosition() == engine::Vec3{}
                        ? item.child(0).transform().position().x
                        : item.transform().position().x;
    return GameStats::SidePan(x);
}

}  // namespace

void MainScript::Picked(engine::GameObject& item) {
    const ItemKind kind = KindOf(item);
    engine::Time& clock = engine().time();
    const float pan = ItemPan(item);
    if (kind == ItemKind::Bomb) {
        SoundPlayer::PlaySound(engine(), "Explosion", pan);
        if (phrases) {
            phrases->Say(banter::ItemEvent::Picked, kind);
        }
        HitSequence(item, wolfBomb.get());
    } else if (kind == ItemKind::Lightning) {
        SoundPlayer::PlaySound(engine(), "Lighting1", pan);
        Invoke(MainScriptMessages::Lightning2, 0.3f);
        Invoke(MainScriptMessages::Lightning3, 0.6f);
        if (phrases) {
            phrases->Say(banter::ItemEvent::Picked, kind);
        }
        HitSequence(item, wolfLightning.get());
    } else if (kind == ItemKind::Glue) {
        SoundPlayer::PlaySound(engine(), "Glue", pan);
        if (phrases) {
            phrases->Say(banter::ItemEvent::Picked, kind);
        }
        if (clock.timeScale() > kGlueNeedsScaleAbove) {
            SlowDown();
            Invoke(MainScriptMessages::SpeedUp, kGlueSeconds);
        }
    } else if (kind == ItemKind::Heart) {
        SoundPlayer::PlaySound(engine(), "Life", pan);
        if (phrases) {
            phrases->Say(banter::ItemEvent::Picked, kind);
        }
        if (Stats::Of(engine()).fouls >= 1) {
            --Stats::Of(engine()).fouls;
        }
    } else {
        SoundPlayer::PlaySound(engine(), "Pick", pan);
        ++Stats::Of(engine()).scores;
        ShowScore();
        PrepareNextLevel();
        if (gameSpeed < kTopSpeedForCatches) {
            clock.SetTimeScale(clock.timeScale() + kSpeedPerCatch);
            gameSpeed = clock.timeScale();
        }
    }
}

void MainScript::HitSequence(engine::GameObject& item, engine::GameObject* hitPose) {
    if (hitPose) {
        hitPose->SetActive(true);
    }
    if (lastWolf && lastWolf.get() != hitPose) {
        lastWolf->SetActive(false);
    }
    lastWolf = hitPose;
    // Nothing is caught until the player turns the wolf to a chute again.
    Stats::Of(engine()).wolfPose.clear();
    ++Stats::Of(engine()).fouls;
    Hold(item);
}

void MainScript::Fallen(engine::GameObject& item) {
    const ItemKind kind = KindOf(item);
    SoundPlayer::PlaySound(engine(), "Fall", ItemPan(item));
    // Only a fallen egg costs a life; the oops comes before its line.
    if (kind == ItemKind::Egg) {
        SoundPlayer::PlaySound(engine(), "WolfOops");
    }
    if (phrases) {
        phrases->Say(banter::ItemEvent::Fallen, kind);
    }
    if (kind == ItemKind::Egg) {
        ++Stats::Of(engine()).fouls;
        Hold(item);
    }
}

void MainScript::Hold(engine::GameObject& item) {
    // Only a miss or a caught hazard holds the game: the run has lost a life.
    GameStats::PlayerSettings::Buzz(engine(), kLifeLostBuzzMs);
    engine::Time& clock = engine().time();
    gameSpeed = clock.timeScale();
    clock.SetTimeScale(1);
    isEggsFalling = false;
    DisableAllEggs(item);
    Invoke(MainScriptMessages::StartFalling, kHoldSeconds);
}

void MainScript::StartFalling() {
    // At or past the last miss: a resumed or continued run may already stand above it.
    if (Stats::Of(engine()).fouls >= kMissesToLose) {
        engine().log().Debug("Конец Игры");
        gameOver = true;
        // A pause tap during the hold may have set items falling again; a lost run stands still.
        isEggsFalling = false;
        EndGame();
        return;
    }
    engine().time().SetTimeScale(gameSpeed);
    isEggsFalling = true;
}

// Saves the speed as Hold does, but leaves the items visible and schedules no restart:
// StartFalling has to be called by someone else.
void MainScript::StopFalling() {
    engine::Time& clock = engine().time();
    gameSpeed = clock.timeScale();
    clock.SetTimeScale(1);
    isEggsFalling = false;
}

// Lowers gameSpeed, not the clock itself. The glue object is switched on by the first layer only;
// with two pickups overlapping, glueLayers goes 1, 2, 1, 0 and SpeedUp hides it at the 0.
void MainScript::SlowDown() {
    gameSpeed -= kGlueSlowdown;
    if (glueLayers == 0 && glue) {
        glue->SetActive(true);
    }
    ++glueLayers;
}

void MainScript::SpeedUp() {
    gameSpeed += kGlueSlowdown;
    --glueLayers;
    if (glueLayers == 0 && glue) {
        glue->SetActive(false);
    }
}

void MainScript::Lightning2() {
    SoundPlayer::PlaySound(engine(), "Lighting2");
}

void MainScript::Lightning3() {
    SoundPlayer::PlaySound(engine(), "Lighting3");
}

// Empty references are skipped, and items are switched off without leaving eggsOnScene. The item
// passed in stays as it is, so the one that caused a hold remains in view.
void MainScript::DisableAllEggs(engine::GameObject& keep) {
    for (engine::ObjectRef& item : eggsOnScene) {
        if (item && item.get() != &keep) {
            item->SetActive(false);
        }
    }
}

}  // namespace field
