/*
 * Runs script commands against the engine in fixed time steps. RunScript reads one command at a
 * time and Execute carries it out; input commands edit next_ and then run frames, while the others
 * act or print without letting time pass. Game time passes only in Frame, which hands the input to
 * the bot, the hooks and the engine, or to a watched run while there is one. Between frames next_
 * keeps what is held and loses the one-frame edges, so a press is reported once. RunScript and
 * RunUntilQuit both flush the store before they return.
 */
#include "app/HeadlessDriver.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/DriverQueries.h"
#include "app/GameHooks.h"
#include "app/GameWatch.h"
#include "app/StartScene.h"
#include "engine/Backends.h"
#include "engine/Engine.h"
#include "engine/ScreenPlacement.h"
#include "engine/ShortText.h"

namespace app {
namespace {

// The indent of -1 writes no line breaks, which keeps each printed value on a single line; the
// false leaves non-ASCII text as it is.
template <class Json>
std::string Dump(const Json& j) {
    // Scene texts come from content files: never let a stray byte stop the run.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

HeadlessDriver::HeadlessDriver(engine::Engine& engine, GameHooks& hooks, std::ostream& out,
                               std::ostream& err)
    : engine_(engine), hooks_(hooks), out_(out), err_(err) {}

// Defined here because the header only declares GameWatch, and destroying watch_ needs the
// complete type.
HeadlessDriver::~HeadlessDriver() = default;

bool HeadlessDriver::quitting() const {
    return quitCommand_ || engine_.platform().quitRequested();
}

// botOn_ decides whether Frame asks for the bot's input, and the hook tells the autoplayer itself.
// Without an autoplayer, switching on only warns and switching off is silent.
void HeadlessDriver::SetBot(bool on) {
    botOn_ = on;
    if (hooks_.bot) {
        hooks_.bot(on);
    } else if (on) {
        engine_.log().Warning("bot: this build has no autoplayer");
    }
}

engine::Engine& HeadlessDriver::shown() {
    return watch_ ? watch_->engine() : engine_;
}

void HeadlessDriver::Frame() {
    if (watch_) {
        // The game waits; the script's presses are the viewer's.
        if (!watch_->Step(next_, kFrameSeconds)) {
            // The viewer has gone back; the player's game goes on with the next frame.
            watch_.reset();
        }
        // Needed on this path too, or the press that worked a watch control would be reported
        // again in the next frame.
        next_.ClearEdges();
        return;
    }
    // The bot adds its presses to this copy, so they never end up in the script's own held state
    // in next_.
    engine::InputEvents events = next_;
    if (botOn_ && hooks_.botInput) {
        hooks_.botInput(engine_, events);
    }
    // Called after the bot, so the hook gets exactly the events and the frame length that the
    // engine is about to run.
    if (hooks_.beforeFrame) {
        hooks_.beforeFrame(events, kFrameSeconds);
    }
    engine_.Frame(events, kFrameSeconds);
    if (hooks_.afterFrame) {
        hooks_.afterFrame(engine_);
    }
    next_.ClearEdges();
    // Asked once the frame is finished, so the game stands between two frames while the watch
    // runs. The empty renderer maker leaves the watch on its null backend, and a failed start only
    // warns and lets the game go on.
    if (auto which = engine_.platform().TakeWatchRequest()) {
        std::string error;
        watch_ = GameWatch::Start(engine_, *which, {}, error);
        if (!watch_) {
            engine_.log().Warning("watch: " + error);
        }
    }
}

void HeadlessDriver::Frames(long count) {
    // Quitting is checked before each frame, so the count is an upper limit; zero or less runs
    // nothing.
    for (long i = 0; i < count && !quitting(); ++i) {
        Frame();
    }
}

void HeadlessDriver::Print(const std::string& line) {
    out_ << line << '\n' << std::flush;
}

int HeadlessDriver::RunUntilQuit() {
    while (!quitting()) {
        Frame();
    }
    engine_.store().Flush();
    return 0;
}

void HeadlessDriver::ScriptError(std::size_t line, const std::string& error) {
    // Errors quote names from the script, and a line may be 64 KB long.
    err_ << "eggchute: script line " << line << ": " << engine::Shortened(error, kMostErrorBytes)
         << '\n';
}

// Next returns false both at the end of the script and on a line it cannot read, so the reader's
// error is checked after the loop. Commands before a bad line have already taken effect by then,
// and the store is flushed in either case.
int HeadlessDriver::RunScript(ScriptReader& script) {
    ScriptCommand command;
    while (!quitting() && script.Next(command)) {
        if (std::string error = Execute(command); !error.empty()) {
            ScriptError(script.lineNumber(), error);
            engine_.store().Flush();
            return kScriptError;
        }
    }
    engine_.store().Flush();
    if (!script.error().empty()) {
        ScriptError(script.lineNumber(), script.error());
        return kScriptError;
    }
    return 0;
}

// Returns an empty string and sets `screen` on success; otherwise returns the reason and leaves
// `screen` alone. A path that Find misses is tried with FindAny, which also returns hidden
// objects, so such a hit counts only when it is active up its whole hierarchy.
std::string HeadlessDriver::ObjectOnScreen(std::string_view name, engine::Vec2& screen) {
    engine::Engine& engine = shown();
    const engine::GameObject* object = engine.world().Find(name);
    if (!object && name.find('/') != std::string_view::npos) {
        object = engine.world().FindAny(name);  // a child path, "Panel/Button"
        if (object && !object->activeInHierarchy()) {
            object = nullptr;
        }
    }
    if (!object) {
        return "no active object '" + std::string(name) + "'";
    }
    auto centre = engine::ScreenCentre(engine, *object);
    if (!centre) {
        return "no camera shows '" + std::string(name) + "'";
    }
    screen = *centre;
    return "";
}

void HeadlessDriver::PressAt(engine::Vec2 screen) {
    // Compared before the pointer is overwritten, so pressing twice on the same spot reports no
    // movement the second time.
    next_.pointerMoved = !(next_.pointer == screen);
    next_.pointer = screen;
    next_.pointerDown = true;
    next_.pointerHeld = true;
}

void HeadlessDriver::ReleaseEverything() {
    // Releases only what is held, so no pointer release is reported without a press. Key releases
    // already waiting in keyUp are kept.
    if (next_.pointerHeld) {
        Release();
    }
    for (std::size_t k = 0; k < next_.keyHeld.size(); ++k) {
        next_.keyUp[k] = next_.keyUp[k] || next_.keyHeld[k];
        next_.keyHeld[k] = false;
    }
}

// Leaves the pointer where it was, so the release lands where the press or the last move put it.
void HeadlessDriver::Release() {
    next_.pointerUp = true;
    next_.pointerHeld = false;
}

std::string HeadlessDriver::Screenshot(const std::string& file) {
    if (watch_) {
        // screenshotRenderer_ is made with the size, assets and log of the player's engine, so a
        // watched run gets a renderer of its own, used for this one picture.
        engine::Engine& watched = watch_->engine();
        auto renderer = engine::MakeSoftwareRenderBackend(
            watched.screenWidth(), watched.screenHeight(), watched.assets(), watched.log());
        if (!renderer) {
            return "no software renderer for screenshots";
        }
        renderer->Render(watched.world());
        return renderer->SavePng(file) ? "" : "could not write the screenshot '" + file + "'";
    }
    if (!screenshotRenderer_) {
        screenshotRenderer_ = engine::MakeSoftwareRenderBackend(
            engine_.screenWidth(), engine_.screenHeight(), engine_.assets(), engine_.log());
    }
    if (!screenshotRenderer_) {
        return "no software renderer for screenshots";
    }
    // Draws the world as it stands and runs no frame, so taking a picture does not change how the
    // script plays out.
    screenshotRenderer_->Render(engine_.world());
    if (!screenshotRenderer_->SavePng(file)) {
        return "could not write the screenshot '" + file + "'";
    }
    return "";
}

std::string HeadlessDriver::Execute(const ScriptCommand& c) {
    using K = CommandKind;
    engine::Vec2 screen;
    switch (c.kind) {
        case K::Run:
            // Rounded because the float 1/60 is slightly too large: one second divides to just
            // under 60, and cutting off the fraction would run 59 frames.
            Frames(std::lround(c.number / double(kFrameSeconds)));
            return "";
        case K::Frames:
            Frames(c.count);
            return "";
        case K::Tap:
        case K::Down:
        case K::Move:
            // A failed lookup returns before next_ is touched and before any frame runs.
            if (std::string error = ObjectOnScreen(c.name, screen); !error.empty()) {
                return error;
            }
            if (c.kind == K::Move) {
                // The held state is left alone, so a move between `down` and `up` is a drag.
                next_.pointerMoved = true;
                next_.pointer = screen;
                Frame();
                return "";
            }
            PressAt(screen);
            Frame();
            // A tap takes two frames, one for the press and one for the release; `down` stops
            // after the first and stays held. The release goes through Frames, which skips it when
            // the press made the game quit.
            if (c.kind == K::Tap) {
                Release();
                Frames(1);
            }
            return "";
        case K::TapAt:
            PressAt({float(c.x), float(c.y)});
            Frame();
            Release();
            Frames(1);
            return "";
        case K::Up:
            Release();
            Frame();
            return "";
        case K::Key:
        case K::KeyDown:
        case K::KeyUp: {
            const auto k = std::size_t(c.key);
            // A key press is both halves in two frames; key-down runs only the first half and
            // key-up only the second.
            if (c.kind != K::KeyUp) {
                next_.keyDown[k] = true;
                next_.keyHeld[k] = true;
                Frame();
            }
            if (c.kind != K::KeyDown) {
                next_.keyUp[k] = true;
                next_.keyHeld[k] = false;
                Frames(1);
            }
            return "";
        }
        case K::Focus:
            next_.focusChange = c.flag ? +1 : -1;
            if (!c.flag) {
                ReleaseEverything();  // as the window does: releases would go elsewhere
            }
            Frame();
            return "";
        case K::Load:
            // Loading and the preference commands act on the player's own engine, even while a run
            // is being watched.
            if (!FindStartScene(engine_.world(), c.name)) {
                return "no scene '" + c.name + "' in the rosters";
            }
            engine_.world().LoadScene(c.name);
            return "";
        case K::SetPrefInt:
            engine_.store().SetInt(c.name, c.intValue);
            return "";
        case K::SetPrefFloat:
            engine_.store().SetFloat(c.name, float(c.number));
            return "";
        case K::DelPref:
            engine_.store().DeleteKey(c.name);
            return "";
        case K::State:
            Print(Dump(StateJson(shown(), hooks_)));
            return "";
        case K::Object:
            Print(Dump(ObjectJson(shown(), c.name)));
            return "";
        case K::Sounds:
            Print(Dump(nlohmann::json(engine_.audio().TakeJournal())));
            return "";
        case K::Log:
            Print(Dump(nlohmann::json(engine_.log().TakeLines())));
            return "";
        case K::Screenshot:
            return Screenshot(c.name);
        case K::Bot:
            SetBot(c.flag);
            return "";
        case K::Quit:
            // Only sets the flag; RunScript sees it before it reads another command.
            quitCommand_ = true;
            return "";
    }
    // Reached only by a command kind that has no case above, which then stops the script as an
    // error and is not silently skipped.
    return "unhandled command";
}

}  // namespace app
