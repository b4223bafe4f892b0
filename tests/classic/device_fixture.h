#pragma once
// Runs the real device scenes in-process: the game's own assets and components, null backends,
// a movie player that only records what it was asked to play, and input fed frame by frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameComponents.h"
#include "classic/ClassicWolf.h"
#include "classic/EggLauncher.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "localization/Localization.h"
#include "shell/SoundPlayer.h"
#include "state/Stats.h"

namespace devicetest {

using GameStats::Stats;

class RecordingMovie : public engine::MoviePlayer {
public:
    std::vector<std::string> played;
    void Play(std::string_view file, engine::Color) override { played.emplace_back(file); }
    bool isPlaying() const override { return false; }
    void Advance(float) override {}
    long framesShown() const override { return 0; }
};

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr int kChuteLD = 0, kChuteLU = 1, kChuteRU = 2, kChuteRD = 3;

struct Options {
    std::string language = "English";
    int width = 1920, height = 1080;
};

class DeviceTest : public ::testing::Test {
protected:
    ~DeviceTest() override {
        GameStats::SoundPlayer::sounds = {};
        engine_.reset();
        Stats::ResetForNewProcess();
    }

    // A fresh engine with no scene yet (write the store before loading, if a test needs to).
    void StartEngine(const Options& options) {
        GameStats::SoundPlayer::sounds = {};
        engine_.reset();
        engine::EngineConfig config;
        config.assets = EGGCHUTE_BUILD_ASSETS;
        config.language = options.language;
        config.width = options.width;
        config.height = options.height;
        config.seed = 11;
        auto movie = std::make_unique<RecordingMovie>();
        movie_ = movie.get();
        engine::EngineBackends backends;
        backends.movie = std::move(movie);
        engine_ = std::make_unique<engine::Engine>(config, std::move(backends));
        RegisterGameComponents(engine_->registry());
        OnGameStart(*engine_);
        std::string error;
        ASSERT_TRUE(world().LoadRosters(config.assets / "scenes" / "roster.json", error)) << error;
    }
    // Loads the device scene at `index` and runs its first frame. Stats set before the call are
    // what the scene starts with.
    void LoadDevice(int index) {
        ASSERT_TRUE(world().LoadSceneNow("classic", index));
        Frames(1);
    }
    void StartDevice(int index, const Options& options = Options()) {
        StartEngine(options);
        LoadDevice(index);
    }
    // The start panel released with its OK button: the game runs at speed 1.
    void ReleaseStartPanel() { Tap("OK"); }

    engine::Engine& engine() { return *engine_; }
    engine::World& world() { return engine_->world(); }
    engine::Time& clock() { return engine_->time(); }
    engine::Store& store() { return engine_->store(); }
    RecordingMovie& movie() { return *movie_; }
    int buildIndex() { return world().activeScene().buildIndex; }

    engine::GameObject& Object(std::string_view path) {
        engine::GameObject* object = world().FindAny(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    bool Exists(std::string_view path) { return world().FindAny(path) != nullptr; }
    bool Shown(std::string_view path) { return Object(path).activeInHierarchy(); }
    std::string Text(std::string_view path) {
        return Object(path).GetComponent<engine::TextMesh>()->text;
    }
    float ScaleX(std::string_view path) { return Object(path).transform().localScale().x; }
    classic::EggLauncher& launcher() {
        return *Object("Generator").GetComponent<classic::EggLauncher>();
    }
    classic::ClassicWolf& wolf() { return *Object("Wolf").GetComponent<classic::ClassicWolf>(); }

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

    // A press at a world point, released in the next frame.
    void TapAt(engine::Vec2 world) {
        next_.pointer = engine::Camera::main()->WorldToScreenPoint(world);
        next_.pointerDown = true;
        next_.pointerHeld = true;
        Frames(1);
        next_.pointerHeld = false;
        next_.pointerUp = true;
        Frames(1);
    }
    // A press on the object's collider, released in the next frame.
    void Tap(std::string_view path) {
        engine::GameObject& object = Object(path);
        engine::Vec2 point = object.transform().position().xy();
        if (auto* collider = object.GetComponent<engine::Collider2D>()) {
            point = object.transform().TransformPoint(collider->offset);
        }
        TapAt(point);
    }
    void KeyDown(engine::Key key) {
        next_.keyDown[std::size_t(key)] = true;
        Frames(1);
    }
    void KeyUp(engine::Key key) {
        next_.keyUp[std::size_t(key)] = true;
        Frames(1);
    }
    void Key(engine::Key key) {
        KeyDown(key);
        KeyUp(key);
    }
    void Focus(bool gained) {
        next_.focusChange = gained ? 1 : -1;
        Frames(1);
    }

    std::vector<std::string> Sounds() { return engine_->audio().TakeJournal(); }
    static bool Played(const std::vector<std::string>& sounds, std::string_view name) {
        return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
    }
    static int Count(const std::vector<std::string>& sounds, std::string_view name) {
        return int(std::count(sounds.begin(), sounds.end(), name));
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
    RecordingMovie* movie_ = nullptr;
    engine::InputEvents next_;
};

}  // namespace devicetest
