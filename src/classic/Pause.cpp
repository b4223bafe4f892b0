/*
 * Sets up the device scene, then starts its music and steers the game clock. Awake prepares the
 * labels, the camera and the saved progress; Update raises the music after a delay and treats its
 * zero volume as the sign that the resume check is still to come. A pause and the exit question
 * both store the game speed, stop the clock and zero the shared speed, but each keeps its own
 * stored value. Declining the question leads into a pause, not straight back to play.
 */
#include "classic/Pause.h"

#include <algorithm>

#include "classic/Levels.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Render.h"
#include "engine/Services.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "localization/Localization.h"
#include "state/SavedRun.h"
#include "state/SoundPlayer.h"
#include "state/Stats.h"

namespace classic {
namespace {

using GameStats::Stats;

constexpr float kHalfHeight = 5.402f;
constexpr float kMusicAfter = 3.5f;  // game-clock seconds
constexpr float kMusicVolume = 0.3f;
// Must stay above 0: Update takes a volume of 0 for music not yet started and would run the resume
// check again.
constexpr float kPausedMusicVolume = 0.01f;
// A run ends at the third miss, so a save holding three is not resumed.
constexpr int kMostFoulsResumed = 2;
constexpr std::size_t kStartUpElement = 1;

engine::AudioSource* SourceOf(const engine::ObjectRef& object) {
    return object ? object->GetComponent<engine::AudioSource>() : nullptr;
}

}  // namespace

void Pause::Awake() {
    auto& world = engine().world();
    if (world.Find("SoundsDDOL") && world.Find("Sounds")) {
        world.Destroy(*world.Find("Sounds"));
    }
    if (const auto error = GameStats::Localization::LoadLanguage(engine())) {
        GameStats::ReportLocalizationError(*error, engine());
    }
    if (device) {
        const bool russian = GameStats::Localization::DetectLanguage(engine()) == "Russian";
        device->mainTexture = russian ? ruTexture : enTexture;
    }
    music = world.Find("Music");
    if (engine::Camera* camera = engine().world().mainCamera()) {
        camera->FitView(kHalfHeight);
    }
    // Only a score on a level boundary is saved here: 400 stores level 2, 430 stores nothing.
    if (Stats::Of(engine()).scores >= 0 && Stats::Of(engine()).scores % kScoresPerLevel == 0) {
        // A run entering the device at score 0 clears the saved level, but only once the
        // resume check has had its look at it: clearing it here would throw the saved run
        // away before it could be resumed.
        const engine::AudioSource* source = SourceOf(music);
        if (Stats::Of(engine()).scores == 0 && source && source->volume == 0) {
            clearLevelAtCheck_ = true;
        } else {
            auto& store = engine().store();
            GameStats::SaveClassicRun(Stats::Of(engine()), store,
                                      Stats::Of(engine()).scores / kScoresPerLevel);
            store.Flush();
        }
    }
}

void Pause::Update() {
    auto& clock = engine().time();
    if (clock.time() > kMusicAfter) {
        if (!music) {
            music = engine().world().Find("Music");
        }
        if (engine::AudioSource* source = SourceOf(music)) {
            // The volume set below ends this state, so the music is started and the check made
            // only once for a silent source.
            if (source->volume == 0) {
                source->Play();
                ResumeCheck();
            }
            const float volume = Stats::Of(engine()).isPaused ? kPausedMusicVolume : kMusicVolume;
            if (source->volume != volume) {
                source->SetVolume(volume);
            }
        }
    }
    // Escape is ignored while the clock is stopped or another question holds the backdrop, so the
    // question cannot open over a pause.
    if (engine().input().GetKeyDown(engine::Key::Escape) && clock.timeScale() > 0 &&
        !BackdropShown()) {
        ShowExitQuestion(true);
        questionOpenedInFrame_ = clock.frameCount();
        // The speed has to be read before it is zeroed two lines on, or OnNo would restore 0.
        gameSpeed2 = Stats::Of(engine()).gameSpeed;
        clock.SetTimeScale(0);
        Stats::Of(engine()).gameSpeed = 0;
    }
}

void Pause::ResumeCheck() {
    auto& store = engine().store();
    // Read into range: a level past the last resumes the last, a negative one nothing.
    const GameStats::SavedClassicRun saved = GameStats::ReadClassicRun(store);
    if (saved.level > 0 && saved.run.fouls <= kMostFoulsResumed) {
        // The shared state is filled before the scene is loaded. Level 3 with one miss resumes at
        // 600 points and one miss; points gained within a level are not kept.
        Stats::Of(engine()).scores = saved.level * kScoresPerLevel;
        Stats::Of(engine()).fouls = saved.run.fouls;
        Stats::Of(engine()).isGameModeA = saved.run.isGameModeA;
        engine().world().LoadScene(saved.level);
        return;
    }
    SetChildren({kStartUpElement}, false);
    if (clearLevelAtCheck_) {
        clearLevelAtCheck_ = false;
        store.SetInt(GameStats::Keys::Level, 0);
        store.Flush();
    }
}

void Pause::OnPointerDown() {
    GameStats::SoundPlayer::PlaySound(engine(), "Button");
    auto& clock = engine().time();
    if (clock.timeScale() > 0) {
        PauseGame();
        return;
    }
    // The clock also stands still for the exit question, whose backdrop is up, and a tap must not
    // set the game going behind it.
    if (BackdropShown() || engine().world().Find("WhatToDo")) {
        return;
    }
    Stats::Of(engine()).isPaused = false;
    clock.SetTimeScale(gameSpeed);
    Stats::Of(engine()).gameSpeed = gameSpeed;
    SetChildren({0, 2, 3}, false);
    Stats::Of(engine()).isControlsOn = true;
}

void Pause::OnApplicationFocus(bool focused) {
    if (!focused && engine().time().timeScale() > 0) {
        PauseGame();
    }
}

// Call only while the clock runs, as both callers check: a second call would store 0 in gameSpeed,
// and ending the pause would then leave the game stopped.
void Pause::PauseGame() {
    Stats::Of(engine()).isPaused = true;
    gameSpeed = Stats::Of(engine()).gameSpeed;
    engine().time().SetTimeScale(0);
    Stats::Of(engine()).gameSpeed = 0;
    SetChildren({0, 2, 3}, true);
    Stats::Of(engine()).isControlsOn = false;
}

void Pause::OnYes() {
    engine().platform().Quit();
}

void Pause::OnNo() {
    // The No button also answers on Escape, and updates after this object: the Escape that
    // has just opened the question must not close it again in the same frame.
    if (engine().time().frameCount() == questionOpenedInFrame_) {
        return;
    }
    ShowExitQuestion(false);
    // The clock is restored before OnPointerDown so that the tap handler sees a running game and
    // pauses it. A speed of 1.5 thus passes from gameSpeed2 to gameSpeed and returns when the
    // pause ends.
    engine().time().SetTimeScale(gameSpeed2);
    Stats::Of(engine()).gameSpeed = gameSpeed2;
    OnPointerDown();
}

void Pause::ShowExitQuestion(bool show) {
    SetChildren({4, 5, 6}, show);
    if (engine::GameObject* parent = gameObject().parent(); parent && parent->childCount() > 0) {
        // This is the object BackdropShown reads, so an open question blocks taps on the pause
        // button.
        parent->child(0).SetActive(show);
    }
    if (engine::GameObject* adv = engine().world().Find("adv")) {
        const float s = show ? 1.0f : 0.0f;
        adv->transform().SetLocalScale({s, s, s});
    }
}

void Pause::SetChildren(std::initializer_list<std::size_t> indices, bool active) {
    for (const std::size_t i : indices) {
        // An index past the last child is skipped.
        if (i < gameObject().childCount()) {
            gameObject().child(i).SetActive(active);
        }
    }
}

bool Pause::BackdropShown() const {
    const engine::GameObject* parent = gameObject().parent();
    return parent && parent->childCount() > 0 && parent->child(0).activeSelf();
}

}  // namespace classic
