#pragma once
// A blank engine for the physics, audio, animation and armature tests: null backends and an
// assets folder of the test's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/FrameLoop.h"
#include "support/TempFolder.h"

namespace simtest {

class SimTest : public ::testing::Test, protected support::FrameLoop {
protected:
    SimTest() {
        config_.assets = assets_.path();
        config_.seed = 1;
        RestartWithAudio(nullptr);
    }
    ~SimTest() override { engine_.reset(); }

    engine::Engine& engine() { return *engine_; }
    // A fresh engine on this audio backend, null for none.
    void RestartWithAudio(std::unique_ptr<engine::AudioBackend> audio) {
        engine_.reset();
        engine::EngineBackends backends;
        backends.audio = std::move(audio);
        engine_ = std::make_unique<engine::Engine>(config_, std::move(backends));
        Attach(*engine_);
        engine::RegisterEngineComponents(engine_->registry());
    }
    engine::World& world() { return engine_->world(); }
    const std::filesystem::path& assets() const { return assets_.path(); }

    // Writes a file below the assets folder and returns its full path.
    std::filesystem::path WriteAsset(const std::string& relative, const std::string& text) {
        return assets_.Write(relative, text);
    }

    engine::GameObject& Object(const std::string& name, engine::Vec2 position = {},
                               engine::GameObject* parent = nullptr) {
        engine::GameObject& object = world().CreateObject(name, parent);
        object.transform().SetPosition({position.x, position.y, 0});
        return object;
    }

private:
    support::TempFolder assets_;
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
