#pragma once
// An engine with null backends over a temp assets folder: the game's real prefabs, sprites and
// voices, and a roster of tiny scenes that each place the "Phrases" prefab, so a director runs
// in a named scene exactly as in a level.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "banter/PhrasePlayer.h"
#include "banter/Phrases.h"
#include "banter/Register.h"
#include "engine/Backends.h"
#include "engine/Engine.h"
#include "state/Stats.h"

namespace banter_test {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

// The null output, remembering the clip of every voice it started.
class RecordingAudio : public engine::AudioBackend {
public:
    struct Started {
        std::string clip;
        Voice voice;
    };
    std::vector<Started> started;

    Voice Play(const engine::AudioClip& clip, float volume, bool loop, float offset) override {
        const Voice voice = inner_->Play(clip, volume, loop, offset);
        started.push_back({clip.path, voice});
        return voice;
    }
    void Stop(Voice voice) override { inner_->Stop(voice); }
    void SetVolume(Voice voice, float volume) override { inner_->SetVolume(voice, volume); }
    bool IsPlaying(Voice voice) const override { return inner_->IsPlaying(voice); }
    float Position(Voice voice) const override { return inner_->Position(voice); }
    void SetListenerVolume(float volume) override { inner_->SetListenerVolume(volume); }
    void Update() override { inner_->Update(); }

private:
    std::unique_ptr<engine::AudioBackend> inner_ = engine::MakeNullAudioBackend();
};

class BanterTest : public ::testing::Test {
protected:
    // Scenes of the fixture roster: the five levels, a scene that is none of them, and one
    // that places its own voice player beside the director.
    static inline const std::vector<std::string> kScenes = {
        "level_1", "level_2", "level_3", "level_4", "level_5", "Workshop", "PlayerRoom"};

    void SetUp() override {
        GameStats::Stats::ResetForNewProcess();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("eggchute_banter_" + std::to_string(::getpid()) + "_" +
                                            info->test_suite_name() + "_" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "scenes" / "main");
        const fs::path source = EGGCHUTE_SOURCE_ASSETS;
        for (const char* shared : {"prefabs", "sprites", "voices"}) {
            fs::create_directory_symlink(source / shared, dir_ / shared);
        }
        std::string roster = R"({"main": [)";
        for (std::size_t i = 0; i < kScenes.size(); ++i) {
            const std::string& name = kScenes[i];
            std::string objects = R"({"prefab": "Phrases", "name": "Phrases"})";
            if (name == "PlayerRoom") {
                objects += R"(, {"prefab": "PhrasePlayer", "name": "PlacedPlayer"})";
            }
            std::ofstream(dir_ / "scenes" / "main" / (name + ".json"))
                << R"({"name": ")" << name << R"(", "objects": [)" << objects << "]}";
            roster += (i ? ", " : "") + std::string(R"({"name": ")") + name +
                      R"(", "file": "main/)" + name + R"(.json"})";
        }
        std::ofstream(dir_ / "scenes" / "roster.json") << roster << "]}";
    }

    void TearDown() override {
        engine_.reset();
        fs::remove_all(dir_);
    }

    void Boot(const std::string& language = "Russian") {
        engine_.reset();
        engine::EngineConfig config;
        config.assets = dir_;
        config.language = language;
        config.seed = 7;
        auto audio = std::make_unique<RecordingAudio>();
        audio_ = audio.get();
        engine::EngineBackends backends;
        backends.audio = std::move(audio);
        engine_ = std::make_unique<engine::Engine>(config, std::move(backends));
        engine::RegisterEngineComponents(engine_->registry());
        banter::Register(engine_->registry());
        std::string error;
        ASSERT_TRUE(engine_->world().LoadRosters(dir_ / "scenes" / "roster.json", error)) << error;
    }

    // Loads at once; the director starts in the next frame, as after a level change.
    void Load(const std::string& scene) {
        const auto it = std::find(kScenes.begin(), kScenes.end(), scene);
        ASSERT_NE(it, kScenes.end()) << scene;
        ASSERT_TRUE(engine_->world().LoadSceneNow("main", int(it - kScenes.begin()))) << scene;
    }

    void BootIn(const std::string& scene, const std::string& language = "Russian") {
        Boot(language);
        Load(scene);
        Frames(1);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine_->Frame(engine::InputEvents{}, kFrame);
        }
    }
    void RunSeconds(float seconds) { Frames(int(seconds * 60.0f + 0.5f)); }

    engine::Engine& engine() { return *engine_; }
    banter::Phrases& director() {
        engine::GameObject* holder = engine_->world().Find("Phrases");
        EXPECT_NE(holder, nullptr);
        return *holder->GetComponent<banter::Phrases>();
    }
    const std::string& Text() { return director().phrase->text; }
    // The one balloon that is up, or "" when none is.
    std::string Balloon() {
        std::string shown;
        engine::GameObject& holder = director().gameObject();
        for (std::size_t i = 0; i < 3; ++i) {
            if (holder.child(i).activeSelf()) {
                EXPECT_EQ(shown, "") << "two balloons at once";
                shown = holder.child(i).name();
            }
        }
        return shown;
    }
    // Voices started since the last call, as "voice:" + text.
    std::vector<std::string> Voices() {
        std::vector<std::string> voices;
        for (const std::string& entry : engine_->audio().TakeJournal()) {
            if (entry.rfind("voice:", 0) == 0) {
                voices.push_back(entry.substr(6));
            }
        }
        return voices;
    }

    fs::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    RecordingAudio* audio_ = nullptr;  // owned by the engine
};

}  // namespace banter_test
