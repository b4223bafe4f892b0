#pragma once
// The whole game headless inside the test process, as `eggchute --headless --seed N` runs it:
// its own engine, data folder and driver, so several can play side by side, a script chunk at
// a time.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/GameHooks.h"
#include "app/GameStart.h"
#include "app/HeadlessDriver.h"
#include "app/ScriptReader.h"
#include "engine/Backends.h"
#include "engine/Engine.h"
#include "support/TempFolder.h"

namespace bot_test {

class InProcessGame {
public:
    explicit InProcessGame(unsigned long long seed)
        : engine_(Config(data_, seed), NullBackends()), driver_(engine_, hooks_, out_, err_) {
        engine_.platform().SetUrlOpener([](const std::string&) { return true; });
        app::Options options;
        options.headless = true;
        options.seed = seed;
        started_ = app::StartGame(engine_, options, hooks_, err_);
    }

    // Runs driver commands on this game's engine; false (with a failure) on a script error.
    bool Run(const std::string& commands) {
        std::istringstream in(commands);
        app::ScriptReader reader(in);
        const int code = started_ ? driver_.RunScript(reader) : -1;
        EXPECT_EQ(code, 0) << err_.str();
        return code == 0;
    }
    // Every line printed so far.
    std::string printed() const { return out_.str(); }

private:
    static engine::EngineConfig Config(const support::TempFolder& data, unsigned long long seed) {
        engine::EngineConfig config;
        config.assets = EGGCHUTE_BUILD_ASSETS;
        config.dataFolder = data.path();
        config.seed = seed;
        return config;
    }
    static engine::EngineBackends NullBackends() {
        engine::EngineBackends backends;
        backends.render = engine::MakeNullRenderBackend(1920, 1080);
        backends.audio = engine::MakeNullAudioBackend();
        return backends;
    }

    support::TempFolder data_;
    std::ostringstream out_, err_;
    engine::Engine engine_;
    app::GameHooks hooks_;
    app::HeadlessDriver driver_;
    bool started_ = false;
};

}  // namespace bot_test
