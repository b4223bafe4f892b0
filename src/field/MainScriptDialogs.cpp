// The in-game dialogs, the end of a run, the extra-life offer and focus loss.
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/PointerHit.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "field/DialogQuestions.h"
#include "field/MainScript.h"
#include "localization/Localization.h"
#include "state/SoundPlayer.h"
#include "state/Stats.h"

namespace field {
namespace {

using GameStats::SoundPlayer;
using GameStats::Stats;

// Scene references may be left unset; an empty one is skipped.
void Show(const engine::ObjectRef& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

// Runs as a coroutine: it opens the dialog, then polls the pointer and the Escape key once a frame
// until isDialogOpened is cleared. The name is taken by value because the routine keeps using it
// after the caller has moved on; a reference could dangle.
engine::Routine MainScript::ShowDialog(std::string name) {
    OpenDialog(name);
    engine::Input& input = engine().input();
    while (isDialogOpened) {
        co_await engine::NextFrame();
        // Held, not only pressed: a finger resting on an answer counts from the first frame.
        if (input.GetMouseButton()) {
            if (engine::GameObject* hit = engine::ObjectUnderPointer(engine())) {
                if (hit->name() == "Yes") {
                    AnswerDialog(name);
                } else if (hit->name() == "No") {
                    isDialogOpened = false;
                }
            }
        }
        if (input.GetKeyDown(engine::Key::Escape)) {
            isDialogOpened = false;
        }
    }
    CloseDialog();
}

void MainScript::OpenDialog(const std::string& name) {
    GameStats::SavePoint(engine());
    engine().time().SetTimeScale(0);
    isEggsFalling = false;
    isDialogOpened = true;
    if (name == "GameA" || name == "GameB" || name == "Exit") {
        if (dialogText) {
            const bool russian =
                GameStats::IsRussianLanguage(GameStats::Localization::DetectLanguage(engine()));
            dialogText->text = std::string(DialogQuestion(name, russian));
        }
        Show(dialog, true);
        if (name == "Exit") {
            Show(adv, true);
        }
        // With the pause screen up, CloseDialog leaves the items still, so answering No returns to
        // the pause and not straight to play. WhatToDo leaves the pause screen as it was.
        Show(pause, true);
    } else if (name == "WhatToDo") {
        SoundPlayer::PlaySound(engine(), "Win");
        Show(whatToDo, true);
    }
}

void MainScript::AnswerDialog(const std::string& name) {
    if (name == "GameA" || name == "GameB") {
        // GameA sets the flag and GameB clears it. The score and misses are zeroed before the load
        // because MissTally and RecordWatch read them in Start.
        Stats::Of(engine()).isGameModeA = name == "GameA";
        Stats::Of(engine()).scores = 0;
        Stats::Of(engine()).fouls = 0;
        engine().world().LoadScene("level_1");
    } else if (name == "Exit") {
        engine().platform().Quit();
    }
}

void MainScript::CloseDialog() {
    if (!pause || !pause->activeSelf()) {
        isEggsFalling = true;
    }
    Show(dialog, false);
    Show(adv, false);
    Show(whatToDo, false);
}

// Raises isDialogOpened without starting ShowDialog's loop, so no Yes, No or Escape handling there
// comes with the lose panel.
void MainScript::EndGame() {
    SoundPlayer::PlaySound(engine(), "Fail");
    isDialogOpened = true;
    Show(advOnLose, true);
}

void MainScript::TryShowRewardProposition() {
    EndGame();
}

void MainScript::AcceptRewardProposition() {
    Show(rewardPropositionScreen, false);
}

void MainScript::DeclineRewardProposition() {
    Show(rewardPropositionScreen, false);
    EndGame();
}

void MainScript::RewardVideoRewarded() {
    rewarded = true;
}

// RewardVideoRewarded has to come first, since this call decides by the flag it sets. A rewarded
// run gets one miss back: at 3 misses it continues with 2, and the next miss ends it again. The
// flag is cleared so that each continue needs its own reward.
void MainScript::RewardVideoClosed() {
    if (!rewarded) {
        EndGame();
        return;
    }
    engine().log().Debug("VideoIsRevarded");
    Stats::Of(engine()).isPaused = false;
    --Stats::Of(engine()).fouls;
    isEggsFalling = true;
    rewarded = false;
    gameOver = false;
}

void MainScript::OnSceneManagerFocus(bool f) {
    // Items already standing still mean a dialog, a pause or the hold after a miss, so losing
    // focus then changes nothing. Regaining focus does not resume the run either; the pause screen
    // stays up.
    if (f || !isEggsFalling) {
        return;
    }
    GameStats::SavePoint(engine());
    Show(pause, true);
    isEggsFalling = false;
    engine().time().SetTimeScale(0);
}

}  // namespace field
