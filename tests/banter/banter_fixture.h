#pragma once
// An engine with null backends over a temp assets folder: the game's real prefabs, sprites and
// voices, and a roster of tiny scenes that each place the "Phrases" prefab, so a director runs
// in a named scene exactly as in a level.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "banter/PhrasePlayer.h"
#include "banter/Phrases.h"
#include "banter/Register.h"
#include "engine/Backends.h"
#include "engine/Engine.h"
#include "state/Stats.h"
#include "support/FrameLoop.h"
#include "support/SceneFiles.h"
#include "support/Sounds.h"
#include "support/TempFolder.h"

namespace banter_test {

namespace fs = std::filesystem;

class BanterTest : public ::testing::Test, protected support::FrameLoop {
protected:
    // Scenes of the fixture roster: the five levels, a scene that is none of them, and one
    // that places its own voice player beside the director.
    static inline const std::vector<std::string> kScenes = {
        "level_1", "level_2", "level_3", "level_4", "level_5", "Workshop", "PlayerRoom"};

    void SetUp() override {
        const fs::path source = EGGCHUTE_SOURCE_ASSETS;
        for (const char* shared : {"prefabs", "sprites", "voices"}) {
            fs::create_directory_symlink(source / shared, dir_.path() / shared);
        }
        for (const std::string& name : kScenes) {
            nlohmann::json objects =
                nlohmann::json::array({{{"prefab", "Phrases"}, {"name", "Phrases"}}});
            if (name == "PlayerRoom") {
                objects.push_back({{"prefab", "PhrasePlayer"}, {"name", "PlacedPlayer"}});
            }
            support::WriteSceneFile(dir_.path(), "main", name, objects);
        }
        support::WriteRosterFile(dir_.path(), {{"main", kScenes}});
    }

    void TearDown() override { engine_.reset(); }

    void Boot(const std::string& language = "Russian") {
        engine_.reset();
        engine::EngineConfig config;
        config.assets = dir_.path();
        config.language = language;
        config.seed = 7;
        auto audio = std::make_unique<support::RecordingAudio>();
        audio_ = audio.get();
        engine::EngineBackends backends;
        backends.audio = std::move(audio);
        engine_ = std::make_unique<engine::Engine>(config, std::move(backends));
        Attach(*engine_);
        engine::RegisterEngineComponents(engine_->registry());
        banter::Register(engine_->registry());
        ASSERT_TRUE(support::LoadRosters(*engine_));
    }

    // Loads at once; the director starts in the next frame, as after a level change.
    void Load(const std::string& scene) {
        const auto it = std::find(kScenes.begin(), kScenes.end(), scene);
        ASSERT_NE(it, kScenes.end()) << scene;
        ASSERT_TRUE(support::LoadSceneNow(*engine_, "main", int(it - kScenes.begin())));
    }

    void BootIn(const std::string& scene, const std::string& language = "Russian") {
        Boot(language);
        Load(scene);
        Frames(1);
    }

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

    support::TempFolder dir_;
    std::unique_ptr<engine::Engine> engine_;
    support::RecordingAudio* audio_ = nullptr;  // owned by the engine
};

}  // namespace banter_test
