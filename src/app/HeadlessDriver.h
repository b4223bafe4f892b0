#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "app/ScriptReader.h"
#include "engine/Input.h"
#include "engine/RenderBackend.h"

namespace engine {
class Engine;
}

namespace app {

class GameWatch;
struct GameHooks;

// Runs the game in fixed 1/60 s frames with no window, driven by a script. Prints only what
// the script asks for, one JSON value a line, on `out`; errors go to `err`.
class HeadlessDriver {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr int kScriptError = 2;
    // The most of an error message printed; the rest of a long quoted name is cut.
    static constexpr std::size_t kMostErrorBytes = 240;

    HeadlessDriver(engine::Engine& engine, GameHooks& hooks, std::ostream& out, std::ostream& err);
    ~HeadlessDriver();

    // Runs commands until the script ends, `quit`, or the game quits (0), or until a bad line
    // (kScriptError, after naming the line on `err`).
    int RunScript(ScriptReader& script);
    // Runs frames until the game quits.
    int RunUntilQuit();
    void SetBot(bool on);

private:
    // Empty on success, else what went wrong.
    std::string Execute(const ScriptCommand& command);
    void PressAt(engine::Vec2 screen);
    void Release();
    void ReleaseEverything();
    std::string ObjectOnScreen(std::string_view name, engine::Vec2& screen);
    std::string Screenshot(const std::string& file);
    void Frames(long count);
    void Frame();
    void Print(const std::string& line);
    void ScriptError(std::size_t line, const std::string& error);
    bool quitting() const;
    // The engine the commands that look (tap, object, state, screenshot) see: a watched run's
    // while the player watches one, else the game's.
    engine::Engine& shown();

    engine::Engine& engine_;
    GameHooks& hooks_;
    std::ostream& out_;
    std::ostream& err_;
    engine::InputEvents next_;  // what the next frame reports; held state carries over
    bool botOn_ = false;
    bool quitCommand_ = false;
    std::unique_ptr<engine::RenderBackend> screenshotRenderer_;
    std::unique_ptr<GameWatch> watch_;
};

}  // namespace app
