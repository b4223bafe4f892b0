#pragma once
// Runs a real level scene in-process: the game's own assets and components, null backends, a
// movie player that only records what it was asked to play, and input fed frame by frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "field/MainScript.h"
#include "state/Stats.h"
#include "support/FrameLoop.h"
#include "support/GameEngine.h"
#include "support/Objects.h"
#include "support/RecordingMovie.h"
#include "support/SceneFiles.h"
#include "support/Sounds.h"

namespace fieldtest {

using support::kFrame;
inline constexpr int kLevelBuildIndexOffset = 2;  // "level_1" is build index 3 of the main roster

class LevelTest : public ::testing::Test, protected support::FrameLoop {
protected:
    ~LevelTest() override { engine_.reset(); }

    // The run the next StartLevel's engine starts with (each engine has its own).
    GameStats::Stats startRun;

    // Loads level_N in a fresh engine and runs its first frame: the field is set up, the
    // instructions are open.
    void StartLevel(int level, const std::string& language = "English") {
        engine_.reset();
        engine::EngineConfig config;
        config.language = language;
        config.seed = 7;
        auto movie = std::make_unique<support::RecordingMovie>();
        movie_ = movie.get();
        engine::EngineBackends backends;
        backends.movie = std::move(movie);
        engine_ = support::StartGame(config, std::move(backends));
        GameStats::Stats::Of(*engine_) = startRun;
        Attach(*engine_);
        BeforeLevelLoads();
        ASSERT_TRUE(support::LoadSceneNow(*engine_, "main", kLevelBuildIndexOffset + level));
        Frames(1);
    }

    // A fixture's chance to change the engine (its renderer) before the level wakes.
    virtual void BeforeLevelLoads() {}

    engine::Engine& engine() { return *engine_; }
    engine::World& world() { return engine_->world(); }
    engine::Time& clock() { return engine_->time(); }
    support::RecordingMovie& movie() { return *movie_; }

    field::MainScript& field() { return support::Get<field::MainScript>(world(), "Field"); }
    engine::GameObject& Object(std::string_view path) { return support::Object(world(), path); }
    bool Shown(std::string_view path) { return support::Shown(world(), path); }
    std::string Text(std::string_view path) { return support::Text(world(), path); }

    // A press on the object and the Back key in the same frame, released in the next.
    void TapWithBack(std::string_view path) {
        pending().keyDown[std::size_t(engine::Key::Escape)] = true;
        Tap(path);
    }
    // Closes the instructions with the Back key: items fall from the next frame.
    void CloseInstructions() { KeyDown(engine::Key::Escape); }

    std::vector<std::string> Sounds() { return support::TakeSounds(*engine_); }
    static bool Played(const std::vector<std::string>& sounds, std::string_view name) {
        return support::Played(sounds, name);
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
    support::RecordingMovie* movie_ = nullptr;
};

}  // namespace fieldtest
