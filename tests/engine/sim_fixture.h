#pragma once
// A blank engine for the physics, audio, animation and armature tests: null backends and an
// assets folder of the test's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace simtest {

class SimTest : public ::testing::Test {
protected:
    SimTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        assets_ = std::filesystem::temp_directory_path() /
                  ("eggchute_sim_" + std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(assets_);
        std::filesystem::create_directories(assets_);
        config_.assets = assets_;
        config_.seed = 1;
        engine_ = std::make_unique<engine::Engine>(config_, engine::EngineBackends{});
        engine::RegisterEngineComponents(engine_->registry());
    }
    ~SimTest() override {
        engine_.reset();
        std::filesystem::remove_all(assets_);
    }

    engine::Engine& engine() { return *engine_; }
    // A fresh engine on this audio backend (there is one engine at a time).
    void RestartWithAudio(std::unique_ptr<engine::AudioBackend> audio) {
        engine_.reset();
        engine::EngineBackends backends;
        backends.audio = std::move(audio);
        engine_ = std::make_unique<engine::Engine>(config_, std::move(backends));
        engine::RegisterEngineComponents(engine_->registry());
    }
    engine::World& world() { return engine_->world(); }
    const std::filesystem::path& assets() const { return assets_; }

    // Writes a file below the assets folder and returns its full path.
    std::filesystem::path WriteAsset(const std::string& relative, const std::string& text) {
        const auto file = assets_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    engine::GameObject& Object(const std::string& name, engine::Vec2 position = {},
                               engine::GameObject* parent = nullptr) {
        engine::GameObject& object = world().CreateObject(name, parent);
        object.transform().SetPosition({position.x, position.y, 0});
        return object;
    }

private:
    std::filesystem::path assets_;
    engine::EngineConfig config_;
    std::unique_ptr<engine::Engine> engine_;
};

// Remembers every begin-contact its object receives, by the other object's name.
class ContactLog : public engine::Component {
public:
    std::vector<std::string> touched;
    void OnContactBegin(engine::GameObject& other) override { touched.push_back(other.name()); }
};

}  // namespace simtest
