/*
 * Turns script text into checked commands, one a line. Next pulls lines through ReadLine until one
 * holds a command, and ParseScriptLine strips the comment, splits off the first word, finds it in
 * kCommands and lets ReadArgs check the rest by the entry's argument kind. A failure leaves its
 * text in `error_` and ends the reading, so Next returning false means either the end or an error.
 * `line_` counts along so that the caller can name the place.
 */
#include "app/ScriptReader.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "engine/CharsFloat.h"
#include "engine/ShortText.h"

namespace app {
namespace {

// A year of game time: far beyond any test, and small enough to count in frames.
constexpr double kMaxRunSeconds = 365.0 * 24 * 3600;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// A '#' at the start or after white space opens a comment; inside a word it is part of a name.
std::string_view StripComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        // `tap Egg#2 # note` is cut to `tap Egg#2 `: the first # follows a letter and stays.
        if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) {
            return line.substr(0, i);
        }
    }
    return line;
}

std::vector<std::string_view> Words(std::string_view s) {
    // The words are views into the caller's text and hold only as long as it does; runs of white
    // space give no empty words.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsSpace(s[i])) {
            ++i;
        }
        std::size_t start = i;
        while (i < s.size() && !IsSpace(s[i])) {
            ++i;
        }
        if (i > start) {
            words.push_back(s.substr(start, i - start));
        }
    }
    return words;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        // Plain ASCII folding, independent of the locale.
        if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
        }
    }
    return out;
}

std::optional<double> ParseNumber(std::string_view s) {
    double value = 0;
    auto [end, ec] = engine::FloatFromChars(s.data(), s.data() + s.size(), value);
    // The whole word must be used up, so `1.5x` is refused. NaN has to go here too: comparisons
    // with it are false, so it would pass the range test of `run`.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<long> ParseInteger(std::string_view s) {
    long value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Trailing characters and values too large for long both fail: `10x` and `1e3` give nothing.
    if (ec != std::errc() || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return value;
}

// How a command's arguments are read.
enum class Args { None, Rest, Seconds, Count, Point, KeyName, Flag01, OnOff, Pref, PrefKey };

// One row of the command table. `args` picks the branch of ReadArgs, and `usage` is what a wrong
// argument prints.
struct CommandSpec {
    std::string_view word;
    CommandKind kind;
    Args args;
    std::string_view usage;
};

// A new command needs a row here, a CommandKind and a case in HeadlessDriver::Execute. `setpref`
// is listed as an int; ReadArgs changes the kind for a float.
constexpr std::array kCommands{
    CommandSpec{"run", CommandKind::Run, Args::Seconds, "run SECONDS"},
    CommandSpec{"frames", CommandKind::Frames, Args::Count, "frames N"},
    CommandSpec{"tap", CommandKind::Tap, Args::Rest, "tap NAME"},
    CommandSpec{"down", CommandKind::Down, Args::Rest, "down NAME"},
    CommandSpec{"up", CommandKind::Up, Args::None, "up"},
    CommandSpec{"move", CommandKind::Move, Args::Rest, "move NAME"},
    CommandSpec{"tapat", CommandKind::TapAt, Args::Point, "tapat X Y"},
    CommandSpec{"key", CommandKind::Key, Args::KeyName, "key KEY"},
    CommandSpec{"keydown", CommandKind::KeyDown, Args::KeyName, "keydown KEY"},
    CommandSpec{"keyup", CommandKind::KeyUp, Args::KeyName, "keyup KEY"},
    CommandSpec{"focus", CommandKind::Focus, Args::Flag01, "focus 0|1"},
    CommandSpec{"load", CommandKind::Load, Args::Rest, "load NAME"},
    CommandSpec{"setpref", CommandKind::SetPrefInt, Args::Pref, "setpref KEY int|float VALUE"},
    CommandSpec{"delpref", CommandKind::DelPref, Args::PrefKey, "delpref KEY"},
    CommandSpec{"state", CommandKind::State, Args::None, "state"},
    CommandSpec{"object", CommandKind::Object, Args::Rest, "object PATH"},
    CommandSpec{"sounds", CommandKind::Sounds, Args::None, "sounds"},
    CommandSpec{"log", CommandKind::Log, Args::None, "log"},
    CommandSpec{"screenshot", CommandKind::Screenshot, Args::Rest, "screenshot FILE"},
    CommandSpec{"bot", CommandKind::Bot, Args::OnOff, "bot on|off"},
    CommandSpec{"quit", CommandKind::Quit, Args::None, "quit"},
};

// Sized by Key::Count, so a surplus name does not compile, but a new key without a name leaves an
// empty pair at the end without an error. The KEY list in ReadArgs repeats these names and must be
// kept in step.
constexpr std::array<std::pair<std::string_view, engine::Key>, std::size_t(engine::Key::Count)>
    kKeyNames{{{"escape", engine::Key::Escape},
               {"return", engine::Key::Return},
               {"space", engine::Key::Space},
               {"left", engine::Key::Left},
               {"right", engine::Key::Right},
               {"up", engine::Key::Up},
               {"down", engine::Key::Down},
               {"q", engine::Key::Q},
               {"a", engine::Key::A},
               {"p", engine::Key::P},
               {"l", engine::Key::L},
               {"f11", engine::Key::F11}}};

// Fills `command` from the words after the command word; returns an error or "".
std::string ReadArgs(const CommandSpec& entry, std::string_view rest,
                     const std::vector<std::string_view>& args, ScriptCommand& command) {
    const std::string usage = "usage: " + std::string(entry.usage);
    switch (entry.args) {
        case Args::None:
            return args.empty() ? "" : usage;
        case Args::Rest:
            // Object names may hold spaces ("Main Camera"): the rest of the line is the name.
            if (rest.empty()) {
                return usage;
            }
            command.name = std::string(rest);
            return "";
        case Args::Seconds: {
            auto seconds = args.size() == 1 ? ParseNumber(args[0]) : std::nullopt;
            // The upper limit, 31,536,000 s, makes about 1.89 billion frames at 60 a second, which
            // still fits a 32-bit long when the driver converts it.
            if (!seconds || *seconds < 0 || *seconds > kMaxRunSeconds) {
                return usage + " (SECONDS a number from 0 to " +
                       std::to_string(long(kMaxRunSeconds)) + ")";
            }
            command.number = *seconds;
            return "";
        }
        case Args::Count: {
            auto count = args.size() == 1 ? ParseInteger(args[0]) : std::nullopt;
            if (!count || *count < 0) {
                return usage + " (N an integer >= 0)";
            }
            command.count = *count;
            return "";
        }
        case Args::Point: {
            // Negative and fractional values pass; nothing here ties the point to the screen size.
            auto x = args.size() == 2 ? ParseNumber(args[0]) : std::nullopt;
            auto y = args.size() == 2 ? ParseNumber(args[1]) : std::nullopt;
            if (!x || !y) {
                return usage + " (screen pixels)";
            }
            command.x = *x;
            command.y = *y;
            return "";
        }
        case Args::KeyName: {
            auto key = args.size() == 1 ? KeyFromName(args[0]) : std::nullopt;
            if (!key) {
                return usage +
                       " (KEY one of escape, return, space, left, right, up, down, q, a, "
                       "p, l, f11)";
            }
            command.key = *key;
            return "";
        }
        case Args::Flag01:
            if (args.size() != 1 || (args[0] != "0" && args[0] != "1")) {
                return usage;
            }
            command.flag = args[0] == "1";
            return "";
        case Args::OnOff:
            if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) {
                return usage;
            }
            command.flag = args[0] == "on";
            return "";
        case Args::PrefKey:
            if (args.size() != 1) {
                return usage;
            }
            command.name = std::string(args[0]);
            return "";
        case Args::Pref: {
            if (args.size() != 3) {
                return usage;
            }
            command.name = std::string(args[0]);
            if (args[1] == "int") {
                auto value = ParseInteger(args[2]);
                // long may be wider than int, so 3000000000 has to be caught here; the cast below
                // would otherwise change the value.
                if (!value || *value < std::numeric_limits<int>::min() ||
                    *value > std::numeric_limits<int>::max()) {
                    return usage + " (VALUE a 32-bit integer)";
                }
                command.kind = CommandKind::SetPrefInt;
                command.intValue = int(*value);
                return "";
            }
            if (args[1] == "float") {
                auto value = ParseNumber(args[2]);
                if (!value) {
                    return usage + " (VALUE a number)";
                }
                command.kind = CommandKind::SetPrefFloat;
                command.number = *value;
                return "";
            }
            return usage;
        }
    }
    return usage;
}

}  // namespace

std::optional<engine::Key> KeyFromName(std::string_view name) {
    // Key names ignore case, so `Escape` works; command words are compared exactly.
    const std::string lower = Lower(name);
    for (const auto& [keyName, key] : kKeyNames) {
        if (lower == keyName) {
            return key;
        }
    }
    return std::nullopt;
}

// Three outcomes: a blank or comment line sets neither field, a bad line sets `error`, a good one
// sets `command`. `frames 10 # wait` becomes the content `frames 10`, the word `frames` and the
// rest `10`, and so a count of 10.
ParsedLine ParseScriptLine(std::string_view line) {
    ParsedLine parsed;
    const std::string_view content = Trim(StripComment(line));
    if (content.empty()) {
        return parsed;
    }
    std::size_t wordEnd = 0;
    while (wordEnd < content.size() && !IsSpace(content[wordEnd])) {
        ++wordEnd;
    }
    const std::string_view word = content.substr(0, wordEnd);
    const std::string_view rest = Trim(content.substr(wordEnd));
    for (const CommandSpec& entry : kCommands) {
        if (entry.word != word) {
            continue;
        }
        ScriptCommand command;
        command.kind = entry.kind;
        parsed.error = ReadArgs(entry, rest, Words(rest), command);
        // The command is handed over only when its arguments passed, so a half-filled one does not
        // get out.
        if (parsed.error.empty()) {
            parsed.command = std::move(command);
        }
        return parsed;
    }
    parsed.error = "unknown command '" + engine::Shortened(word, 64) + "'";
    return parsed;
}

// Gathers one line in chunks of at most 4095 characters, as getline keeps a byte for the
// terminator. A 5000-byte line takes two calls: 4095 characters with no newline, then 905 and the
// newline, counted as 906.
ScriptReader::LineRead ScriptReader::ReadLine(std::string& line) {
    line.clear();
    std::array<char, 4096> chunk{};
    while (true) {
        in_.getline(chunk.data(), std::streamsize(chunk.size()));
        const std::size_t got = std::size_t(in_.gcount());
        if (in_.bad()) {
            // A folder or a file that refuses reads (/proc/self/mem) opens like any other.
            error_ = std::string("the script cannot be read: ") + std::strerror(errno);
            return LineRead::Failed;
        }
        // getline fails without reaching the end when the chunk is full before a newline; the
        // count confirms that this is the reason.
        const bool filled = in_.fail() && !in_.eof() && got + 1 == chunk.size();
        const bool ended = !filled && !in_.eof();  // the newline was read (and counted)
        line.append(chunk.data(), ended ? got - 1 : got);
        // Tested after each chunk, so an endless line is given up soon after it passes the limit.
        if (line.size() > kMaxLineBytes) {
            error_ = "a line longer than " + std::to_string(kMaxLineBytes) + " bytes";
            return LineRead::Failed;
        }
        if (filled) {
            // The fail bit has to go, or the next getline would read nothing.
            in_.clear();
            continue;
        }
        // A last line without a newline still counts as a line; End needs no newline, no text and
        // nothing read.
        return ended || !line.empty() || got > 0 ? LineRead::Line : LineRead::End;
    }
}

bool ScriptReader::Next(ScriptCommand& command) {
    std::string line;
    while (true) {
        const LineRead read = ReadLine(line);
        if (read == LineRead::End) {
            return false;
        }
        // Blank and comment lines count too, and a failed line is counted before the return below,
        // so the number points at the line that went wrong.
        ++line_;
        if (read == LineRead::Failed) {
            return false;
        }
        ParsedLine parsed = ParseScriptLine(line);
        if (!parsed.error.empty()) {
            error_ = std::move(parsed.error);
            return false;
        }
        // Neither error nor command means a blank line: go on to the next.
        if (parsed.command) {
            command = std::move(*parsed.command);
            return true;
        }
    }
}

}  // namespace app
