/*
 * Plays a kept run in a second engine and lets the viewer control only the watching. Start goes
 * from code to decoded run to config to engine to started scene, and each stage needs the one
 * before it. After that Step drives everything: it reads the viewer's controls, has the playback
 * advance the engine, and scales and marks the recorded taps in the callback it passes along. Once
 * the playback is over, Step puts up the closing line and draws the standing picture itself until
 * the viewer goes back.
 */
#include "app/GameWatch.h"

#include <sstream>

#include "app/CommandLine.h"
#include "app/ReplayFiles.h"
#include "app/WatchReplay.h"
#include "engine/Backends.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/ScreenSpace.h"
#include "engine/UILayout.h"
#include "localization/Localization.h"

namespace app {
namespace {

// Finds inactive objects too, which the callers rely on: the overlay, the tap marks and the end
// panel are looked up while still hidden. Null when the scene has no such part.
engine::GameObject* Part(engine::Engine& engine, const std::string& name) {
    return engine.world().FindAny("WatchOverlay/" + name);
}

void SetText(engine::Engine& engine, const std::string& name, const std::string& text) {
    if (engine::GameObject* o = Part(engine, name)) {
        if (auto* ui = o->GetComponent<engine::UIText>()) {
            ui->text = text;
        }
    }
}

// Fills in the first occurrence only; a text without the token stays as it is. With "{score}" and
// 12, "Score {score}" becomes "Score 12".
void Replace(std::string& text, const std::string& token, int value) {
    if (const auto at = text.find(token); at != std::string::npos) {
        text.replace(at, token.size(), std::to_string(value));
    }
}

std::string SpeedText(int speed) {
    return "\u00d7" + std::to_string(speed);
}

}  // namespace

std::unique_ptr<GameWatch> GameWatch::Start(engine::Engine& player, const std::string& which,
                                            const MakeRenderer& makeRenderer, std::string& error) {
    const auto code = KeptCode(player.store(), which);
    if (!code) {
        error = "no " + which + " run is kept";
        return nullptr;
    }
    auto run = ReadReplayCode(*code, error);
    if (!run) {
        return nullptr;
    }
    // The config starts with the recording's screen size; the two lines below replace it with the
    // player's.
    engine::EngineConfig config =
        ReplayConfig(*run, player.config().assets, player.config().verbose);
    // The player's screen: the recorded taps are scaled to it (the same size, mostly).
    config.width = player.screenWidth();
    config.height = player.screenHeight();
    engine::EngineBackends backends;
    backends.render = engine::MakeNullRenderBackend(config.width, config.height);
    backends.audio = engine::MakeNullAudioBackend();
    auto engine = std::make_unique<engine::Engine>(config, std::move(backends));
    // The renderer needs the new engine's assets and log, so it can only be made once the engine
    // exists. With no maker, or when the maker returns null, the null backend from above stays and
    // the run plays without a picture.
    if (makeRenderer) {
        if (auto renderer = makeRenderer(engine->assets(), engine->log())) {
            engine->SetRenderBackend(std::move(renderer));
        }
    }
    std::ostringstream why;
    if (!StartReplayedRun(*engine, *run, Options{}, why)) {
        error = "the run could not be started: " + why.str();
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<GameWatch>(new GameWatch(player, std::move(*run), std::move(engine)));
}

GameWatch::GameWatch(engine::Engine& player, replay::Replay run,
                     std::unique_ptr<engine::Engine> engine)
    : player_(player), run_(std::move(run)), engine_(std::move(engine)) {
    // The playback refers to the engine and the run, so it is built from the members, after both
    // have been moved into place, and not from the parameters.
    playback_ = std::make_unique<RunPlayback>(*engine_, run_);
    // Recorded pixels to shown pixels: a run recorded 800 wide and watched at 1200 gives 1.5. The
    // max keeps a recorded size of zero from dividing by zero.
    scaleX_ = float(engine_->screenWidth()) / float(std::max(1, run_.start.width));
    scaleY_ = float(engine_->screenHeight()) / float(std::max(1, run_.start.height));
}

std::string GameWatch::Text(const std::string& key) const {
    return GameStats::MenuText(player_.services(), key);
}

GameWatch::~GameWatch() {
    playback_.reset();  // it refers to the engine and the run
}

// True only in the frame the press begins, so a held pointer does not switch the speed again and
// again. A control that is missing, has no image or is hidden anywhere up its hierarchy takes no
// press.
bool GameWatch::Pressed(const engine::InputEvents& viewer, const char* control) {
    if (!viewer.pointerDown) {
        return false;
    }
    engine::GameObject* o = Part(*engine_, control);
    const auto* image = o ? o->GetComponent<engine::UIImage>() : nullptr;
    return image && o->activeInHierarchy() &&
           engine::UIElementContains(*image, viewer.pointer, engine_->screenWidth(),
                                     engine_->screenHeight());
}

void GameWatch::ShowRecordedTap(const engine::InputEvents& frame) {
    if (!frame.pointerDown) {
        return;
    }
    // The marks are numbered from 1 in the scene and from 0 in tapAges_, so nextTap_ 0 is
    // WatchTap1. They are used in turn: a seventh tap takes WatchTap1 again, even if it is still
    // fading.
    engine::GameObject* mark = Part(*engine_, "WatchTap" + std::to_string(nextTap_ + 1));
    if (!mark) {
        return;
    }
    const engine::Vec2 at =
        engine::CanvasMapping(&engine_->world(), engine_->screenWidth(), engine_->screenHeight())
            .ToWorld(frame.pointer);
    mark->transform().SetPosition({at.x, at.y, 0});
    mark->SetActive(true);
    tapAges_[std::size_t(nextTap_)] = 0;
    nextTap_ = (nextTap_ + 1) % kTapMarks;
}

// Ages grow by the viewer's real time, not by recorded frames, so a mark lasts equally long at
// every speed. At an age of 0.2 of 0.8 seconds the alpha is 0.75; at 0.8 the mark is hidden.
void GameWatch::FadeTaps(float realDelta) {
    for (int i = 0; i < kTapMarks; ++i) {
        engine::GameObject* mark = Part(*engine_, "WatchTap" + std::to_string(i + 1));
        if (!mark || !mark->activeSelf()) {
            continue;
        }
        float& age = tapAges_[std::size_t(i)];
        age += realDelta;
        if (age >= kTapMarkSeconds) {
            mark->SetActive(false);
        } else if (auto* image = mark->GetComponent<engine::UIImage>()) {
            image->color.a = 1.0f - age / kTapMarkSeconds;
        }
    }
}

// A level that loads during the run (the next one) brings its overlay hidden again.
void GameWatch::ShowControls() {
    // Step calls this every frame of play, so an overlay that is already up ends it here. A fresh
    // overlay gets its label from speed_, so a speed of 4 carries on into the next level.
    engine::GameObject* overlay = engine_->world().FindAny("WatchOverlay");
    if (!overlay || overlay->activeSelf()) {
        return;
    }
    overlay->SetActive(true);
    SetText(*engine_, "WatchStop", Text("WatchStop"));
    SetText(*engine_, "WatchSpeed", SpeedText(speed_));
    tapAges_.fill(0);
}

void GameWatch::ShowEnd() {
    endShown_ = true;
    // The run's last frames may have loaded a scene with its overlay hidden, so that is shown
    // first; only then are the playing controls swapped for the closing panel.
    ShowControls();
    for (const char* control : {"WatchSpeed", "WatchStop"}) {
        if (engine::GameObject* o = Part(*engine_, control)) {
            o->SetActive(false);
        }
    }
    std::string line = Text(playback_->asRecorded() ? "WatchAsRecorded" : "WatchNotAsRecorded");
    // The numbers are the recording's own result, even when the replayed game ended differently.
    Replace(line, "{score}", run_.end.scores);
    Replace(line, "{misses}", run_.end.fouls);
    Replace(line, "{level}", run_.end.level);
    SetText(*engine_, "WatchEnd/WatchLine", line);
    SetText(*engine_, "WatchEnd/WatchBack", Text("WatchBack"));
    if (engine::GameObject* end = Part(*engine_, "WatchEnd")) {
        end->SetActive(true);
    }
    engine_->log().Debug(playback_->verdict());
}

bool GameWatch::Step(const engine::InputEvents& viewer, float realDelta) {
    const bool back = viewer.keyDown[std::size_t(engine::Key::Escape)];
    if (viewer.quitRequested) {
        return false;
    }
    if (!playback_->over()) {
        if (back || Pressed(viewer, "WatchStop")) {
            return false;
        }
        if (viewer.keyDown[std::size_t(engine::Key::Right)] || Pressed(viewer, "WatchSpeed")) {
            speed_ = NextWatchSpeed(speed_);
            SetText(*engine_, "WatchSpeed", SpeedText(speed_));
        }
        ShowControls();
        // The callback changes the frame in place: the pointer is scaled first, so the mark is
        // placed with this screen's pixels, as ShowRecordedTap expects.
        playback_->Advance(speed_, [this](engine::InputEvents& frame) {
            if (scaleX_ != 1 || scaleY_ != 1) {
                frame.pointer = {frame.pointer.x * scaleX_, frame.pointer.y * scaleY_};
            }
            ShowRecordedTap(frame);
        });
        FadeTaps(realDelta);
        // When the run ends within this call, control falls through, so the closing line appears
        // in the same step.
        if (!playback_->over()) {
            return true;
        }
    } else if (back || Pressed(viewer, "WatchEnd/WatchBack")) {
        return false;
    }
    // The run stands still on its last picture under the closing line; nothing more is played.
    if (!endShown_) {
        ShowEnd();
    }
    FadeTaps(realDelta);
    // The playback no longer runs the engine here, so the world has to be drawn and presented by
    // hand for the closing line and the fading marks to show.
    engine_->renderer().Render(engine_->world());
    engine_->renderer().Present();
    return true;
}

}  // namespace app
