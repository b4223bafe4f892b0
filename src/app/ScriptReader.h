#pragma once
// The driver's script language: one command a line, '#' starts a comment. Parsing is kept apart
// from running so that it can be tested and fuzzed without an engine.

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Input.h"

namespace app {

enum class CommandKind {
    Run,           // seconds
    Frames,        // count
    Tap,           // name
    Down,          // name
    Up,            //
    Move,          // name
    TapAt,         // x, y
    Key,           // key
    KeyDown,       // key
    KeyUp,         // key
    Focus,         // flag
    Load,          // name
    SetPrefInt,    // name (the key), intValue
    SetPrefFloat,  // name (the key), number
    DelPref,       // name (the key)
    State,         //
    Object,        // name (a path)
    Sounds,        //
    Log,           //
    Screenshot,    // name (the file)
    Bot,           // flag
    Quit,          //
};

struct ScriptCommand {
    CommandKind kind = CommandKind::Quit;
    std::string name;  // object name or path, scene, store key or file
    double number = 0;
    double x = 0, y = 0;
    long count = 0;
    int intValue = 0;
    bool flag = false;
    engine::Key key = engine::Key::Escape;
};

// One parsed line: nothing (blank or comment), a command, or an error message.
struct ParsedLine {
    std::optional<ScriptCommand> command;
    std::string error;  // non-empty when the line is malformed
};

ParsedLine ParseScriptLine(std::string_view line);

// Reads a script line by line, so commands from a pipe run as they arrive.
class ScriptReader {
public:
    // Far longer than any command; what an endless input (/dev/zero) may make the reader hold.
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;

    explicit ScriptReader(std::istream& in) : in_(in) {}

    // The next command; false at the end of the input, at a malformed line, a line over
    // kMaxLineBytes or input that cannot be read (then error() is set and lineNumber() names
    // the line).
    bool Next(ScriptCommand& command);
    std::size_t lineNumber() const { return line_; }
    const std::string& error() const { return error_; }

private:
    enum class LineRead { Line, End, Failed };
    LineRead ReadLine(std::string& line);

    std::istream& in_;
    std::size_t line_ = 0;
    std::string error_;
};

// Key names of the script ("escape", "return", ...), letter case ignored.
std::optional<engine::Key> KeyFromName(std::string_view name);

}  // namespace app
