#pragma once
// Runs a real level scene in-process: the game's own assets and components, null backends, a
// movie player that only records what it was asked to play, and input fed frame by frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameComponents.h"
#include "banter/PhrasePlayer.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "field/MainScript.h"
#include "shell/SoundPlayer.h"
#include "state/Stats.h"

namespace fieldtest {

class RecordingMovie : public engine::MoviePlayer {
public:
    std::vector<std::string> played;
    engine::Color background;
    void Play(std::string_view file, engine::Color bg) override {
        played.emplace_back(file);
        background = bg;
    }
    bool isPlaying() const override { return false; }
    void Advance(float) override {}
    long framesShown() const override { return 0; }
};

inline constexpr int kLevelBuildIndexOffset = 2;  // "level_1" is build index 3 of the main roster
inline constexpr float kFrame = 1.0f / 60.0f;

class LevelTest : public ::testing::Test {
protected:
    ~LevelTest() override {
        engine_.reset();
        GameStats::Stats::ResetForNewProcess();
    }

    // Loads level_N and runs its first frame: the field is set up, the instructions are open.
    // Stats set before the call are what the level starts with.
    void StartLevel(int level, const std::string& language = "English") {
        engine_.reset();
        GameStats::SoundPlayer::sounds = {};
        banter::PhrasePlayer::_instance = {};
        engine::EngineConfig config;
        config.assets = EGGCHUTE_BUILD_ASSETS;
        config.language = language;
        config.seed = 7;
        auto movie = std::make_unique<RecordingMovie>();
        movie_ = movie.get();
        engine::EngineBackends backends;
        backends.movie = std::move(movie);
        engine_ = std::make_unique<engine::Engine>(config, std::move(backends));
        RegisterGameComponents(engine_->registry());
        OnGameStart(*engine_);
        BeforeLevelLoads();
        std::string error;
        ASSERT_TRUE(world().LoadRosters(config.assets / "scenes" / "roster.json", error)) << error;
        ASSERT_TRUE(world().LoadSceneNow("main", kLevelBuildIndexOffset + level));
        Frames(1);
    }

    // A fixture's chance to change the engine (its renderer) before the level wakes.
    virtual void BeforeLevelLoads() {}

    engine::Engine& engine() { return *engine_; }
    engine::World& world() { return engine_->world(); }
    engine::Time& clock() { return engine_->time(); }
    RecordingMovie& movie() { return *movie_; }

    field::MainScript& field() {
        engine::GameObject* object = world().Find("Field");
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<field::MainScript>();
    }
    engine::GameObject& Object(std::string_view path) {
        engine::GameObject* object = world().FindAny(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    bool Shown(std::string_view path) { return Object(path).activeInHierarchy(); }
    std::string Text(std::string_view path) {
        return Object(path).GetComponent<engine::TextMesh>()->text;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine_->Frame(next_, kFrame);
            // Presses and keys last one frame; a held pointer stays held.
            next_.pointerDown = next_.pointerUp = false;
            next_.keyDown = {};
            next_.keyUp = {};
            next_.focusChange = 0;
        }
    }
    // Real seconds of 1/60 s frames.
    void Seconds(float seconds) { Frames(int(seconds / kFrame + 0.5f)); }
    // Game-clock seconds, whatever the time scale (it must be above 0).
    void GameSeconds(float seconds) {
        const float until = clock().time() + seconds;
        while (clock().time() < until - 1e-4f) {
            Frames(1);
        }
    }

    // A press on the object's collider, released in the next frame.
    void Tap(std::string_view path) {
        PressOn(path);
        Frames(1);
        next_.pointerHeld = false;
        next_.pointerUp = true;
        Frames(1);
    }
    // A press on the object and the Back key in the same frame, released in the next.
    void TapWithBack(std::string_view path) {
        PressOn(path);
        next_.keyDown[std::size_t(engine::Key::Escape)] = true;
        Frames(1);
        next_.pointerHeld = false;
        next_.pointerUp = true;
        Frames(1);
    }
    void PressOn(std::string_view path) {
        engine::GameObject& object = Object(path);
        engine::Vec2 point = object.transform().position().xy();
        if (auto* collider = object.GetComponent<engine::Collider2D>()) {
            point = object.transform().TransformPoint(collider->offset);
        }
        next_.pointer = engine::Camera::main()->WorldToScreenPoint(point);
        next_.pointerDown = true;
        next_.pointerHeld = true;
    }
    void Key(engine::Key key) {
        next_.keyDown[std::size_t(key)] = true;
        Frames(1);
    }
    void LoseFocus() {
        next_.focusChange = -1;
        Frames(1);
    }
    void GainFocus() {
        next_.focusChange = 1;
        Frames(1);
    }

    // Closes the instructions with the Back key: items fall from the next frame.
    void CloseInstructions() { Key(engine::Key::Escape); }

    std::vector<std::string> Sounds() { return engine_->audio().TakeJournal(); }
    bool Played(const std::vector<std::string>& sounds, std::string_view name) {
        return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
    }

    // A free pooled copy of `kind` rolling down `chute`, as a launch starts it.
    engine::GameObject& Roll(const std::string& kind, int chute) {
        field::MainScript& f = field();
        for (std::size_t k = 0; k < f.eggsOnScene.size(); ++k) {
            engine::GameObject* item = f.eggsOnScene[k].get();
            if (item && !item->activeSelf() && item->name() == kind + "(Clone)") {
                f.eggsAnims[k]->clip = f.clips[std::size_t(chute)];
                item->SetActive(true);
                return *item;
            }
        }
        ADD_FAILURE() << "no free " << kind;
        return *f.eggsOnScene.front();
    }
    int ActiveItems() {
        int n = 0;
        for (const auto& item : field().eggsOnScene) {
            n += item && item->activeSelf() ? 1 : 0;
        }
        return n;
    }
    // Stops the field's own launches so a test decides every item.
    void NoLaunches() { field().totalCount = 0; }

private:
    std::unique_ptr<engine::Engine> engine_;
    RecordingMovie* movie_ = nullptr;
    engine::InputEvents next_;
};

}  // namespace fieldtest
