/*
 * Drives the field: it builds a hidden pool of item copies, launches them at a pace set by the
 * score, moves the wolf and handles pause, dialogs and the back key. Start fills the pool that
 * PutEgg later draws from. While isEggsFalling holds, Update takes the delay and speed from the
 * pace row, launches an item when the delay has passed and reads the chute input. Pause and back
 * controls follow in the same frame. The score and the wolf's pose live in Stats, where the catch
 * rules read the pose.
 */
#include "field/MainScript.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Movie.h"
#include "engine/Physics.h"
#include "engine/PointerHit.h"
#include "engine/Random.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "field/BombAndLightning.h"
#include "field/Chutes.h"
#include "field/Egg.h"
#include "field/PaceSchedule.h"
#include "state/ChuteKeys.h"
#include "state/PlayerSettings.h"
#include "state/SoundPlayer.h"
#include "state/Stats.h"

namespace field {
namespace {

// A light tap in the hands as the next level comes.
constexpr int kNewLevelBuzzMs = 60;

constexpr float kFieldHalfHeight = 5.4f;
constexpr int kWolfPoseStart = 3;  // "RD"
// The first launch comes on the first falling frame, whatever the first delay.
constexpr float kFirstLaunchHeadStart = 10.0f;
constexpr int kPrepareNextLevelScores = 5;

using GameStats::SoundPlayer;
using GameStats::Stats;

}  // namespace

void MainScript::Start() {
    gameOver = false;
    GameStats::SavePoint(engine());
    if (pause) {
        // Wakes the pause panel's components once before play.
        pause->SetActive(true);
        pause->SetActive(false);
    }
    SizeCamera();
    // The score is kept in Stats, so it may already be close to the next scene's row when this
    // scene starts.
    PrepareNextLevel();
    if (engine::GameObject* holder = engine().world().Find("Phrases")) {
        phrases = holder->GetComponent<banter::Phrases>();
    }
    ShowModeIndicator();
    SetWolf(kWolfPoseStart);
    if (eggs.empty()) {
        engine().log().Debug("Add eggs pls!");
    }
    BuildPool();
    if (engine::GameObject* display = engine().world().Find("Scores")) {
        scores = display->GetComponent<engine::TextMesh>();
    }
    time = engine().time().time() - kFirstLaunchHeadStart;
    StartRoutine(ShowDialog("WhatToDo"));
}

void MainScript::SizeCamera() {
    if (engine::Camera* camera = engine().world().mainCamera()) {
        camera->FitView(kFieldHalfHeight);
    }
}

void MainScript::ShowModeIndicator() {
    engine::GameObject* button =
        engine().world().Find(Stats::Of(engine()).isGameModeA ? "GameA" : "GameB");
    if (button && button->childCount() > 0) {
        button->child(0).SetActive(true);
    }
}

void MainScript::BuildPool() {
    // The three pool vectors share one index: entry k of each describes the same copy. Whatever
    // grows one must grow the others by as much, since PutEgg and KindOf look up by that index.
    eggsOnScene.clear();
    eggsAnims.clear();
    eggsKinds.clear();
    cloneNames_.assign(eggs.size(), std::string());
    templateKinds_.assign(eggs.size(), GameStats::ItemKind::Egg);
    eggsOnScene.reserve(eggs.size() * kCopiesPerTemplate);
    eggsAnims.reserve(eggs.size() * kCopiesPerTemplate);
    for (std::size_t i = 0; i < eggs.size(); ++i) {
        if (engine::GameObject* original = eggs[i].get()) {
            templateKinds_[i] = KindOfTemplate(*original);
            CopyTemplate(*original, cloneNames_[i], templateKinds_[i]);
        } else {
            // Empty slots keep copy j of template i at 25 * i + j for the templates after it.
            engine().log().Debug("Add eggs pls!");
            eggsOnScene.resize(eggsOnScene.size() + kCopiesPerTemplate);
            eggsAnims.resize(eggsAnims.size() + kCopiesPerTemplate);
            eggsKinds.resize(eggsKinds.size() + kCopiesPerTemplate, GameStats::ItemKind::Egg);
        }
        if (i < eggsCount.size()) {
            // The weight of an empty template slot still counts, so a draw that lands on it
            // launches nothing. The sum is added to and not cleared here, so the pool must be
            // built once per component.
            totalCount += eggsCount[i];
        } else {
            engine().log().Debug("Write eggs count pls!");
        }
    }
}

GameStats::ItemKind MainScript::KindOfTemplate(const engine::GameObject& original) {
    // An egg-like item carries its kind on its root; a hazard on the moving part under it.
    if (const Egg* egg = original.GetComponent<Egg>()) {
        return egg->kind;
    }
    if (original.childCount() > 0) {
        if (const auto* hazard = original.child(0).GetComponent<BombAndLightning>()) {
            return hazard->kind;
        }
    }
    return GameStats::ItemKind::Egg;
}

void MainScript::CopyTemplate(engine::GameObject& original, std::string& cloneName,
                              GameStats::ItemKind kind) {
    // PutEgg finds free copies by this name, so it must equal the name Instantiate gives a copy.
    cloneName = original.name() + "(Clone)";
    // Copies of a hidden template start hidden: nothing rolls before it is launched.
    original.SetActive(false);
    for (int j = 0; j < kCopiesPerTemplate; ++j) {
        engine::GameObject& copy = engine().world().Instantiate(original);
        // Report sends the outcome to the parent of the item's root, so a copy has to hang
        // directly under this object to be heard.
        copy.SetParent(&gameObject(), true);
        engine::Animation* player = copy.GetComponent<engine::Animation>();
        // A hazard keeps its roll animation on the first child and not on the root.
        if (!player && copy.childCount() > 0) {
            player = copy.child(0).GetComponent<engine::Animation>();
        }
        eggsOnScene.emplace_back(&copy);
        eggsAnims.emplace_back(player);
        eggsKinds.push_back(kind);
    }
    original.SetActive(true);
}

void MainScript::Update() {
    engine::Time& clock = engine().time();
    if (isEggsFalling) {
        // True means the ending has begun. Going on would set the time scale back to gameSpeed and
        // undo the stop made by PlayEnding.
        if (PaceStep()) {
            return;
        }
        // Comes after PaceStep so that a new row's speed applies in the same frame.
        clock.SetTimeScale(gameSpeed);
        if (clock.time() - time >= delay) {
            PutEgg();
            // Counts from the actual launch, so lateness is not carried over: with a delay of 1.5,
            // a launch at 11.6 puts the next one at 13.1 or later.
            time = clock.time();
        }
        HandleChuteTap();
        HandleChuteKeys();
    }
    // An open dialog takes the controls away except for Escape on the reward proposition, and
    // after game over only the back key works. A press wins over Escape when both come in one
    // frame.
    if (isDialogOpened) {
        if (engine().input().GetKeyDown(engine::Key::Escape) && rewardPropositionScreen &&
            rewardPropositionScreen->activeInHierarchy()) {
            DeclineRewardProposition();
        }
    } else if (gameOver) {
        HandleBackKey();
    } else if (engine().input().GetMouseButtonDown()) {
        HandleControls();
    } else {
        HandleBackKey();
    }
}

void MainScript::PrepareNextLevel() {
    // The next level's pictures are made a few catches before it loads: in time to be ready,
    // late enough not to hold their memory through the whole level.
    const PaceRow* next = NextSceneRowAfter(Stats::Of(engine()).scores);
    // If the next scene's row were at 100, a score of 95 would prepare it and 94 would not.
    // Remembering the row's score keeps this from repeating for the same scene.
    if (next && next->score - Stats::Of(engine()).scores <= kPrepareNextLevelScores &&
        preparedFor_ != next->score) {
        preparedFor_ = next->score;
        engine().PrepareScene(next->scene);
    }
}

bool MainScript::PaceStep() {
    const PaceRow* row = FindPaceRow(Stats::Of(engine()).scores);
    if (!row) {
        return false;
    }
    if (row->ending) {
        PlayEnding();
        return true;
    }
    delay = row->delay;
    // A row without a speed keeps the one set earlier.
    if (row->speed) {
        gameSpeed = *row->speed;
    }
    // The name check keeps a scene that is already active from being loaded again on every frame
    // its row applies.
    if (!row->scene.empty() && engine().world().activeScene().name != row->scene) {
        GameStats::PlayerSettings::Buzz(engine(), kNewLevelBuzzMs);
        GameStats::SavePoint(engine());
        engine().world().LoadScene(row->scene);
    }
    return false;
}

void MainScript::PlayEnding() {
    // EndingCelebration waits for exactly this score before it shows its panel, so the two values
    // must change together.
    Stats::Of(engine()).scores = 1001;
    ShowScore();
    if (pause) {
        pause->SetActive(true);
    }
    // Also keeps Update from calling PaceStep again, which would restart the movie each frame.
    isEggsFalling = false;
    engine().time().SetTimeScale(0);
    engine().movie().Play("Clip.mp4", engine::Color{0, 0, 0, 1});
}

void MainScript::HandleChuteTap() {
    if (!engine().input().GetMouseButtonDown()) {
        return;
    }
    engine::GameObject* hit = engine::ObjectUnderPointer(engine());
    if (!hit) {
        return;
    }
    // A name that is no chute is ignored here, which leaves the same press to HandleControls later
    // in the frame.
    if (auto chute = ChuteIndex(hit->name())) {
        SoundPlayer::PlaySound(engine(), "Button");
        SetWolf(*chute);
    }
}

void MainScript::HandleChuteKeys() {
    // An unknown or empty pose counts as index 3, the starting one.
    const int current = ChuteIndex(Stats::Of(engine()).wolfPose).value_or(kWolfPoseStart);
    if (auto chute = GameStats::ChuteFromKeys(engine().input(), current)) {
        SoundPlayer::PlaySound(engine(), "Button");
        SetWolf(*chute);
    }
}

void MainScript::HandleControls() {
    engine::GameObject* hit = engine::ObjectUnderPointer(engine());
    if (!hit) {
        return;
    }
    const std::string& name = hit->name();
    // The veil's disc is drawn as the pause button, so a player taps it to play on.
    if (name == "Pause" || (name == "PauseDisc" && !isEggsFalling)) {
        TogglePause();
    } else if (name == "GameA" || name == "GameB") {
        SoundPlayer::PlaySound(engine(), "Button");
        StartRoutine(ShowDialog(name));
    }
}

void MainScript::TogglePause() {
    if (isEggsFalling) {
        GameStats::SavePoint(engine());
        SoundPlayer::PlaySound(engine(), "Button");
        if (pause) {
            pause->SetActive(true);
        }
        isEggsFalling = false;
        engine().time().SetTimeScale(0);
    } else {
        SoundPlayer::PlaySound(engine(), "Button");
        if (pause) {
            pause->SetActive(false);
        }
        // The time scale is still zero here. The next Update sees the flag and sets it to
        // gameSpeed.
        isEggsFalling = true;
    }
}

void MainScript::HandleBackKey() {
    if (!engine().input().GetKeyDown(engine::Key::Escape)) {
        return;
    }
    if (rewardPropositionScreen && rewardPropositionScreen->activeInHierarchy()) {
        DeclineRewardProposition();
    } else {
        StartRoutine(ShowDialog("Exit"));
    }
}

void MainScript::SetWolf(int i) {
    // A bad index or an empty slot keeps the present pose, so the figure shown and Stats.wolfPose
    // stay in step.
    if (i < 0 || std::size_t(i) >= wolfs.size() || !wolfs[std::size_t(i)]) {
        return;
    }
    // The old pose must be hidden before the new one is shown: when the same chute is chosen twice
    // both are one object, and the other order would leave no wolf visible.
    if (lastWolf) {
        lastWolf->SetActive(false);
    }
    engine::GameObject& pose = *wolfs[std::size_t(i)];
    pose.SetActive(true);
    lastWolf = &pose;
    Stats::Of(engine()).wolfPose = std::size_t(i) < kChuteNames.size()
                                       ? std::string(kChuteNames[std::size_t(i)])
                                       : std::string();
}

GameStats::ItemKind MainScript::KindOf(const engine::GameObject& item) const {
    for (std::size_t k = 0; k < eggsOnScene.size() && k < eggsKinds.size(); ++k) {
        // Matches by address, so the item has to be the copy's root, which is what Report passes.
        // Anything outside the pool counts as an egg.
        if (eggsOnScene[k].get() == &item) {
            return eggsKinds[k];
        }
    }
    return GameStats::ItemKind::Egg;
}

void MainScript::PutEgg() {
    // Nothing to draw from: a level without weights launches nothing.
    if (totalCount <= 0) {
        return;
    }
    const int r = engine().random().Range(0, totalCount);
    int running = 0;
    std::size_t chosen = eggs.size();
    for (std::size_t i = 0; i < eggs.size() && i < eggsCount.size(); ++i) {
        // With weights 5, 3 and 2 the total is 10. A draw of 6 passes the first template, as 5 is
        // not above 6, and takes the second at 8. A weight of zero never gets chosen.
        running += eggsCount[i];
        if (running > r) {
            chosen = i;
            break;
        }
    }
    if (chosen == eggs.size() || !eggs[chosen]) {
        return;
    }
    const engine::GameObject& original = *eggs[chosen];
    const bool anti = original.tag() == "Anti";
    const int copies = Stats::Of(engine()).isGameModeA && anti ? engine().random().Range(1, 3) : 1;

    if (phrases) {
        // Said once per launch, even for several copies, and before the pool is searched for a
        // free one.
        phrases->Say(banter::ItemEvent::Launched, templateKinds_[chosen]);
    }

    // The pool is scanned by name so copies of other templates are never taken.
    const std::string& cloneName = cloneNames_[chosen];
    std::size_t from = 0;
    for (int n = 0; n < copies; ++n) {
        std::size_t k = from;
        while (k < eggsOnScene.size() && !(eggsOnScene[k] && !eggsOnScene[k]->activeSelf() &&
                                           eggsOnScene[k]->name() == cloneName)) {
            ++k;
        }
        if (k >= eggsOnScene.size()) {
            // No hidden copy of this template is left, so this launch is dropped.
            continue;
        }
        int d = engine().random().Range(0, 4);
        if (Stats::Of(engine()).isGameModeA && !anti) {
            // In game A an item not tagged "Anti" never takes the chute whose index equals the
            // misses: with one miss, chute 1 is redrawn and 0, 2 and 3 remain. From four misses on
            // nothing is excluded.
            while (d == Stats::Of(engine()).fouls) {
                d = engine().random().Range(0, 4);
            }
        }
        if (eggsAnims[k] && std::size_t(d) < clips.size()) {
            // Set before the item is activated, so its first update already compares the wolf's
            // pose with the right chute.
            eggsAnims[k]->clip = clips[std::size_t(d)];
        }
        eggsOnScene[k]->SetActive(true);
        from = k + 1;
    }
}

void MainScript::ShowScore() {
    if (scores) {
        scores->text = std::to_string(Stats::Of(engine()).scores);
    }
}

void MainScript::OnApplicationFocus(bool focused) {
    if (!focused) {
        // Only the loss of focus is passed on; getting it back does nothing here.
        OnSceneManagerFocus(false);
    }
}

}  // namespace field
