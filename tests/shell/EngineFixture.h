#pragma once
// A blank engine with the game's components, null backends except for an audio output that
// records what it is asked to play, and an assets folder of the test's own.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "engine/Backends.h"
#include "engine/Engine.h"
#include "state/SoundPlayer.h"
#include "state/Stats.h"
#include "support/FrameLoop.h"
#include "support/Objects.h"
#include "support/SceneFiles.h"
#include "support/Sounds.h"
#include "support/TempFolder.h"

namespace shelltest {

namespace fs = std::filesystem;
using nlohmann::json;

class EngineTest : public ::testing::Test, protected support::FrameLoop {
protected:
    EngineTest() {
        config_.assets = assets_.path();
        config_.seed = 1;
    }
    ~EngineTest() override { engine_.reset(); }

    // Starts (or restarts) the engine; write assets first, they are read on demand.
    void StartEngine(const std::string& language = "English", int width = 1920, int height = 1080) {
        engine_.reset();
        config_.language = language;
        config_.width = width;
        config_.height = height;
        auto audio = std::make_unique<support::RecordingAudio>();
        audio_ = audio.get();
        engine::EngineBackends backends;
        backends.audio = std::move(audio);
        backends.render = engine::MakeNullRenderBackend(width, height);
        engine_ = std::make_unique<engine::Engine>(config_, std::move(backends));
        Attach(*engine_);
        engine_->platform().SetLanguageOverride(language);
        RegisterGameComponents(engine_->registry());
    }

    engine::Engine& engine() { return *engine_; }
    engine::World& world() { return engine_->world(); }
    support::RecordingAudio& audio() { return *audio_; }

    fs::path WriteAsset(const std::string& relative, const std::string& text) {
        return assets_.Write(relative, text);
    }
    // A short silent WAV under sounds/.
    void WriteSound(const std::string& name) {
        ASSERT_TRUE(support::WriteSilentWav(assets_.path() / "sounds" / (name + ".wav")));
    }

    // Scenes "main/<name>" in one roster, in the order given; then loads the first.
    void LoadScenes(const support::SceneList& scenes) { support::LoadMainScenes(*engine_, scenes); }
    void LoadObjects(const json& objects) { LoadScenes({{"Test", objects}}); }

    std::vector<std::string> LogLines() { return engine_->log().TakeLines(); }
    std::string LogText() { return support::LogText(*engine_); }

    // Fails the test (by throwing) when there is no such object.
    engine::GameObject& Find(const std::string& path) { return support::Object(world(), path); }
    template <class T>
    T& Get(const std::string& path) {
        return support::Get<T>(world(), path);
    }

private:
    support::TempFolder assets_;
    engine::EngineConfig config_;
    std::unique_ptr<engine::Engine> engine_;
    support::RecordingAudio* audio_ = nullptr;
};

}  // namespace shelltest
