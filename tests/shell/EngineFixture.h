#pragma once
// A blank engine with the game's components, null backends except for an audio output that
// records what it is asked to play, and an assets folder of the test's own.

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "engine/Backends.h"
#include "engine/Engine.h"
#include "shell/SoundPlayer.h"
#include "state/Stats.h"

namespace shelltest {

namespace fs = std::filesystem;
using nlohmann::json;

// The null output, plus a record of every start and stop.
class RecordingAudio : public engine::AudioBackend {
public:
    struct Start {
        std::string clip;  // the clip's file stem
        float offset;
        Voice voice;
    };
    Voice Play(const engine::AudioClip& clip, float volume, bool loop, float offset) override {
        const Voice voice = inner_->Play(clip, volume, loop, offset);
        starts.push_back({clip.name, offset, voice});
        return voice;
    }
    void Stop(Voice voice) override { inner_->Stop(voice); }
    void SetVolume(Voice voice, float volume) override { inner_->SetVolume(voice, volume); }
    bool IsPlaying(Voice voice) const override { return inner_->IsPlaying(voice); }
    float Position(Voice voice) const override { return inner_->Position(voice); }
    void SetListenerVolume(float volume) override { inner_->SetListenerVolume(volume); }
    void Update() override { inner_->Update(); }

    std::vector<Start> starts;

private:
    std::unique_ptr<engine::AudioBackend> inner_ = engine::MakeNullAudioBackend();
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        assets_ = fs::temp_directory_path() / ("eggchute_shell_" + std::to_string(::getpid()) +
                                               "_" + info->test_suite_name() + "_" + info->name());
        fs::remove_all(assets_);
        fs::create_directories(assets_ / "scenes");
        config_.assets = assets_;
        config_.seed = 1;
        GameStats::Stats::ResetForNewProcess();
    }
    ~EngineTest() override {
        // Static services keep handles into the engine that goes now.
        GameStats::SoundPlayer::sounds = {};
        engine_.reset();
        fs::remove_all(assets_);
    }

    // Starts (or restarts) the engine; write assets first, they are read on demand.
    void StartEngine(const std::string& language = "English", int width = 1920, int height = 1080) {
        GameStats::SoundPlayer::sounds = {};
        engine_.reset();
        config_.language = language;
        config_.width = width;
        config_.height = height;
        auto audio = std::make_unique<RecordingAudio>();
        audio_ = audio.get();
        engine::EngineBackends backends;
        backends.audio = std::move(audio);
        backends.render = engine::MakeNullRenderBackend(width, height);
        engine_ = std::make_unique<engine::Engine>(config_, std::move(backends));
        engine_->platform().SetLanguageOverride(language);
        RegisterGameComponents(engine_->registry());
    }

    engine::Engine& engine() { return *engine_; }
    engine::World& world() { return engine_->world(); }
    RecordingAudio& audio() { return *audio_; }

    fs::path WriteAsset(const std::string& relative, const std::string& text) {
        const fs::path file = assets_ / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    // A short silent WAV under sounds/.
    void WriteSound(const std::string& name) {
        const fs::path file = assets_ / "sounds" / (name + ".wav");
        fs::create_directories(file.parent_path());
        SF_INFO info{};
        info.channels = 1;
        info.samplerate = 8000;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
        ASSERT_NE(out, nullptr);
        std::vector<short> samples(8000, 0);
        sf_writef_short(out, samples.data(), sf_count_t(samples.size()));
        sf_close(out);
    }

    // Scenes "main/<name>" in one roster, in the order given; then loads the first.
    void LoadScenes(const std::vector<std::pair<std::string, json>>& scenes) {
        json roster = json::object();
        for (const auto& [name, objects] : scenes) {
            roster["main"].push_back({{"name", name}, {"file", "main/" + name + ".json"}});
            WriteAsset("scenes/main/" + name + ".json",
                       json{{"name", name}, {"objects", objects}}.dump(2));
        }
        WriteAsset("scenes/roster.json", roster.dump(2));
        std::string error;
        ASSERT_TRUE(world().LoadRosters(assets_ / "scenes/roster.json", error)) << error;
        ASSERT_TRUE(world().LoadSceneNow("main", 0)) << LogText();
    }
    void LoadObjects(const json& objects) { LoadScenes({{"Test", objects}}); }

    void Frames(int count = 1, const engine::InputEvents& events = {}) {
        for (int i = 0; i < count; ++i) {
            engine_->Frame(events, 1.0f / 60.0f);
        }
    }
    // One frame in which the key went up (or down).
    void KeyFrame(engine::Key key, bool up) {
        engine::InputEvents events;
        (up ? events.keyUp : events.keyDown)[std::size_t(key)] = true;
        Frames(1, events);
    }

    std::vector<std::string> LogLines() { return engine_->log().TakeLines(); }
    std::string LogText() {
        std::string text;
        for (const auto& line : LogLines()) {
            text += line + "\n";
        }
        return text;
    }

    // Fails the test (by throwing) when there is no such object.
    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* object = world().FindAny(path);
        if (!object) {
            throw std::runtime_error("no object " + path);
        }
        return *object;
    }
    template <class T>
    T& Get(const std::string& path) {
        T* component = Find(path).GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }

private:
    fs::path assets_;
    engine::EngineConfig config_;
    std::unique_ptr<engine::Engine> engine_;
    RecordingAudio* audio_ = nullptr;
};

}  // namespace shelltest
