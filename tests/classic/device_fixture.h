#pragma once
// Runs the real device scenes in-process: the game's own assets and components, null backends,
// a movie player that only records what it was asked to play, and input fed frame by frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "classic/ClassicWolf.h"
#include "classic/EggLauncher.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "localization/Localization.h"
#include "state/SoundPlayer.h"
#include "state/Stats.h"
#include "support/FrameLoop.h"
#include "support/GameEngine.h"
#include "support/Objects.h"
#include "support/RecordingMovie.h"
#include "support/SceneFiles.h"
#include "support/Sounds.h"

namespace devicetest {

using GameStats::Stats;

using support::kFrame;
inline constexpr int kChuteLD = 0, kChuteLU = 1, kChuteRU = 2, kChuteRD = 3;

struct Options {
    std::string language = "English";
    int width = 1920, height = 1080;
};

class DeviceTest : public ::testing::Test, protected support::FrameLoop {
protected:
    ~DeviceTest() override { engine_.reset(); }

    // The run the next StartEngine's engine starts with (each engine has its own).
    GameStats::Stats startRun;

    // A fresh engine with no scene yet (write the store before loading, if a test needs to).
    void StartEngine(const Options& options) {
        engine_.reset();
        engine::EngineConfig config;
        config.language = options.language;
        config.width = options.width;
        config.height = options.height;
        config.seed = 11;
        auto movie = std::make_unique<support::RecordingMovie>();
        movie_ = movie.get();
        auto audio = std::make_unique<support::RecordingAudio>();
        audio_ = audio.get();
        engine::EngineBackends backends;
        backends.movie = std::move(movie);
        backends.audio = std::move(audio);
        engine_ = support::StartGame(config, std::move(backends));
        Stats::Of(*engine_) = startRun;
        Attach(*engine_);
    }
    // Loads the device scene at `index` and runs its first frame.
    void LoadDevice(int index) {
        ASSERT_TRUE(support::LoadSceneNow(*engine_, "classic", index));
        Frames(1);
    }
    void StartDevice(int index, const Options& options = Options()) {
        StartEngine(options);
        LoadDevice(index);
    }
    // The start panel released with its OK button: the game runs at speed 1.
    void ReleaseStartPanel() { Tap("OK"); }

    engine::Engine& engine() { return *engine_; }
    support::RecordingAudio& audio() { return *audio_; }  // the engine's output, with the pans
    engine::World& world() { return engine_->world(); }
    engine::Time& clock() { return engine_->time(); }
    engine::Store& store() { return engine_->store(); }
    support::RecordingMovie& movie() { return *movie_; }
    int buildIndex() { return world().activeScene().buildIndex; }

    engine::GameObject& Object(std::string_view path) { return support::Object(world(), path); }
    bool Exists(std::string_view path) { return world().FindAny(path) != nullptr; }
    bool Shown(std::string_view path) { return support::Shown(world(), path); }
    std::string Text(std::string_view path) { return support::Text(world(), path); }
    float ScaleX(std::string_view path) { return Object(path).transform().localScale().x; }
    classic::EggLauncher& launcher() {
        return support::Get<classic::EggLauncher>(world(), "Generator");
    }
    classic::ClassicWolf& wolf() { return support::Get<classic::ClassicWolf>(world(), "Wolf"); }

    std::vector<std::string> Sounds() { return support::TakeSounds(*engine_); }
    static bool Played(const std::vector<std::string>& sounds, std::string_view name) {
        return support::Played(sounds, name);
    }
    static int Count(const std::vector<std::string>& sounds, std::string_view name) {
        return support::Count(sounds, name);
    }

    // Launched copies of a prefab that are out on the screen now.
    std::vector<engine::GameObject*> ActiveCopies(const std::string& prefab) {
        std::vector<engine::GameObject*> found;
        const std::string name = prefab + "(Clone)";
        world().ForEachObject([&](engine::GameObject& o) {
            if (o.name() == name && o.activeInHierarchy()) {
                found.push_back(&o);
            }
        });
        return found;
    }
    // The chute an item rolls down: its roll clip's name ("LD", ...); for a bomb, its moving
    // part's.
    static std::string RollOf(const engine::GameObject& item) {
        const engine::GameObject& moving =
            item.GetComponent<engine::Animation>() || !item.childCount() ? item : item.child(0);
        const auto* player = moving.GetComponent<engine::Animation>();
        return player && player->clip ? player->clip->name : "";
    }
    // The launcher sends only these templates (prefab names) from now on.
    void OnlyLaunch(const std::vector<std::string>& prefabs) {
        classic::EggLauncher& l = launcher();
        l.eggs.clear();
        for (const auto& name : prefabs) {
            l.eggs.push_back(world().PrefabAsset(name));
        }
        l.Awake();  // the template table follows the new list
    }
    // The next frame launches (then the launcher waits its delay again).
    void LaunchNow() { launcher().time = -1e6f; }
    // Stops the launcher's own launches (a test decides every item).
    void NoLaunches() { launcher().time = 1e6f; }

private:
    std::unique_ptr<engine::Engine> engine_;
    support::RecordingMovie* movie_ = nullptr;
    support::RecordingAudio* audio_ = nullptr;
};

}  // namespace devicetest
