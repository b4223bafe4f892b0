#include "app/GameComponents.h"

#include <memory>

#include "ads/Register.h"
#include "animation/Register.h"
#include "app/GameHooks.h"
#include "banter/Register.h"
#include "bot/Autoplayer.h"
#include "classic/Register.h"
#include "engine/Engine.h"
#include "field/Register.h"
#include "gamepad/PadControl.h"
#include "localization/Localization.h"
#include "localization/Register.h"
#include "replay/Recorder.h"
#include "replay/ReplayShelf.h"
#include "replay/ReplayText.h"
#include "shell/Register.h"
#include "shell/SavedVolume.h"
#include "startup/Register.h"
#include "state/PlayerSettings.h"
#include "state/Stats.h"
#include "state/StatsJson.h"

void RegisterGameComponents(engine::Registry& registry) {
    engine::RegisterEngineComponents(registry);
    // One line per game subsystem, each in its own src/<subsystem>/Register.cpp:
    // state::Register(registry);
    startup::Register(registry);
    shell::Register(registry);
    localization::Register(registry);
    field::Register(registry);
    banter::Register(registry);
    classic::Register(registry);
    ads::Register(registry);
    animation::Register(registry);
}

void OnGameStart(engine::Engine& engine) {
    // Game state that must exist before the first scene goes here (localization tables, in
    // the language chosen in the settings when there is one).
    GameStats::PlayerSettings::Apply(engine.services());
    if (const auto error = GameStats::Localization::LoadLanguage(engine.services())) {
        GameStats::ReportLocalizationError(*error, engine.services());
    }
    // The sound switch is a menu control, but a resumed run goes straight into its level.
    shell::ApplySavedVolume(engine.services());
}

void InstallGameHooks(app::GameHooks& hooks) {
    hooks.statsJson = GameStats::StatsToJson;
    hooks.quitToMenu = [](engine::Engine& engine) {
        GameStats::Stats::Of(engine).ResetForNewProcess();
        engine.time().SetTimeScale(1.0f);
        engine.world().LoadScene("ChooseTheGame");
    };
    // The autoplayer and the pad are players the app owns, one of each for the life of the
    // process; they add their presses to a frame's events and know nothing of the app.
    auto player = std::make_shared<bot::Autoplayer>();
    hooks.bot = [player](bool on) { player->SetOn(on); };
    hooks.botInput = [player](engine::Engine& engine, engine::InputEvents& events) {
        player->Feed(engine, events);
    };
    auto pad = std::make_shared<gamepad::PadControl>();
    hooks.padInput = [pad](engine::Engine& engine, engine::InputEvents& events) {
        pad->Feed(engine, events);
    };
    auto recorder = std::make_shared<replay::Recorder>();
    hooks.beforeFrame = [recorder](const engine::InputEvents& events, float realDelta) {
        recorder->BeforeFrame(events, realDelta);
    };
    hooks.afterFrame = [recorder](engine::Engine& engine) {
        recorder->AfterFrame(engine);
        if (const auto ended = recorder->TakeEnded()) {
            replay::KeepRun(engine.store(), *ended);
        }
    };
    hooks.lastReplayCode = [recorder]() -> std::string {
        const std::string run = recorder->LastRun();
        return run.empty() ? run : replay::ToCode(run);
    };
}
