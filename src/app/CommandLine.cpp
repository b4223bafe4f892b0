/*
 * Parses the argument list into Options, driven by two tables: kFlags for switches without a value
 * and ValueOptions for options that carry one. ParseCommandLine splits off a "--name=value" part,
 * looks the name up in both tables and lets the matching row write into Options. A row's setter
 * checks its own value and answers false to refuse it, which ends the parse with an error message.
 * HelpText is written by hand apart from the tables, so a new option needs a row and a help line.
 */
#include "app/CommandLine.h"

#include <array>
#include <charconv>
#include <functional>
#include <string_view>

namespace app {
namespace {

// Writes to the options only once both numbers have passed. For "1280x720" the x is at index 4, so
// 1280 is read from the text before it and 720 from the text after it.
bool ParseSize(const std::string& text, Options& options) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) {
        return false;
    }
    const char* begin = text.data();
    const char* end = begin + text.size();
    int width = 0, height = 0;
    // from_chars stops at the first character that doesn't fit, without an error, so the end
    // pointers are compared too. In "12a0x720" the width stops at the "a", and in "1x2x3" the
    // height stops at the second "x"; both are refused.
    auto w = std::from_chars(begin, begin + x, width);
    auto h = std::from_chars(begin + x + 1, end, height);
    // from_chars accepts a minus sign for an int, hence the lower bounds. The upper bound is
    // inclusive: 16384 passes and 16385 does not.
    if (w.ec != std::errc() || w.ptr != begin + x || h.ec != std::errc() || h.ptr != end ||
        width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        return false;
    }
    options.width = width;
    options.height = height;
    options.sizeGiven = true;
    return true;
}

// For an unsigned type from_chars takes no minus sign, so "-1" fails. "12x" does store 12 before
// it is refused, which does no harm because ParseCommandLine then returns no options at all.
bool ParseSeed(const std::string& text, Options& options) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), options.seed);
    return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

struct FlagOption {
    std::string_view name;
    // A pointer to member, so one loop can set whichever bool the row names.
    bool Options::*member;
};

// "-h" has no row, as ParseCommandLine rewrites it to "--help" before the lookup.
constexpr std::array kFlags{
    FlagOption{"--headless", &Options::headless},
    FlagOption{"--bot", &Options::bot},
    FlagOption{"--verbose", &Options::verbose},
    FlagOption{"--check-scenes", &Options::checkScenes},
    FlagOption{"--exit-after-first-frame", &Options::exitAfterFirstFrame},
    FlagOption{"--help", &Options::help},
    FlagOption{"--version", &Options::version},
};

struct ValueOption {
    std::string_view name;
    // Follows the word "needs" in the message, as in "--size needs WIDTHxHEIGHT in pixels".
    std::string_view expects;  // for the error message
    std::function<bool(const std::string&, Options&)> set;
};

// Built on the first call and then reused. The count must match the rows: a larger one would
// compile and leave rows with an empty name and an empty function, which throws when called.
const std::array<ValueOption, 12>& ValueOptions() {
    static const std::array<ValueOption, 12> options{
        ValueOption{"--script", "a file or -",
                    [](const std::string& v, Options& o) {
                        o.script = v;
                        return !v.empty();
                    }},
        ValueOption{"--data", "a folder",
                    [](const std::string& v, Options& o) {
                        o.dataFolder = v;
                        return !v.empty();
                    }},
        ValueOption{"--lang", "a language name",
                    [](const std::string& v, Options& o) {
                        o.language = v;
                        return !v.empty();
                    }},
        ValueOption{"--scene", "a scene name",
                    [](const std::string& v, Options& o) {
                        o.scene = v;
                        return !v.empty();
                    }},
        ValueOption{"--assets", "a folder",
                    [](const std::string& v, Options& o) {
                        o.assetsFolder = v;
                        return !v.empty();
                    }},
        ValueOption{"--size", "WIDTHxHEIGHT in pixels", ParseSize},
        ValueOption{"--seed", "a non-negative integer", ParseSeed},
        ValueOption{"--record-replay", "a file",
                    [](const std::string& v, Options& o) {
                        o.recordReplay = v;
                        return !v.empty();
                    }},
        ValueOption{"--replay", "a file or a replay code",
                    [](const std::string& v, Options& o) {
                        o.replay = v;
                        return !v.empty();
                    }},
        ValueOption{"--replay-code", "last or best",
                    [](const std::string& v, Options& o) {
                        o.replayCode = v;
                        // Compared as exact text, so "Best" is refused.
                        return v == "last" || v == "best";
                    }},
        ValueOption{"--replay-speed", "1, 2 or 4",
                    [](const std::string& v, Options& o) {
                        // 0 stands for a refused value: "3" stores 0 and returns false. The text
                        // is compared, not parsed, so "02" is refused as well.
                        o.replaySpeed = v == "1" ? 1 : v == "2" ? 2 : v == "4" ? 4 : 0;
                        return o.replaySpeed != 0;
                    }},
        ValueOption{"--verify-replay", "a file",
                    [](const std::string& v, Options& o) {
                        o.verifyReplay = v;
                        return !v.empty();
                    }},
    };
    return options;
}

}  // namespace

const char* HelpText() {
    return "usage: eggchute [OPTION]...\n"
           "Catch the eggs rolling down four chutes. Plays in a window unless --headless.\n"
           "\n"
           "  --headless               run without window or sound, in fixed 60 Hz frames\n"
           "  --script FILE|-          drive the headless game with a script (implies --headless)\n"
           "  --data DIR               keep saved progress in DIR (default: the user data folder)\n"
           "  --lang NAME              play in this language (Russian, English, ...)\n"
           "  --size WxH               window or screen size in pixels\n"
           "  --seed N                 seed the random draws (default: from the clock)\n"
           "  --scene NAME             start in this scene\n"
           "  --bot                    let the autoplayer play\n"
           "  --verbose                write debug lines to the log\n"
           "  --assets DIR             load the game's assets from DIR\n"
           "  --check-scenes           check every scene and asset file, then exit\n"
           "  --record-replay FILE     write the session's last run to FILE at exit\n"
           "  --replay FILE|CODE       watch a recorded run in a window (Right: x1, x2, x4);\n"
           "                           last or best: the last or best run kept\n"
           "  --replay-code last|best  print the code of the last or best run kept, to share\n"
           "  --replay-speed N         watch it at 1, 2 or 4 times its speed\n"
           "  --verify-replay FILE     replay FILE headless, print its end as JSON, exit 0 if it\n"
           "                           ends as it claims, else 1\n"
           "  --exit-after-first-frame quit after the first frame (start-up timing)\n"
           "  -h, --help               print this help and exit\n"
           "  --version                print the version and exit\n";
}

// Arguments are handled left to right and a repeated option overwrites the earlier one: "--seed 1
// --seed 2" leaves 2. The first bad argument ends the parse, and `error` is set only then.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;  // "--name=value" form
        // The split is at the first "=", so a value may hold more of them: "--data=a=b" gives the
        // name "--data" and the value "a=b". The test for a leading "--" leaves "-h=1" whole, and
        // it ends up as unknown.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        if (name == "-h") {
            name = "--help";
        }

        bool known = false;
        for (const FlagOption& flag : kFlags) {
            if (name == flag.name) {
                // Tests whether a value was given, not whether it has text, so "--bot=" is refused
                // too.
                if (value) {
                    error = name + " takes no value";
                    return std::nullopt;
                }
                options.*flag.member = true;
                known = true;
            }
        }
        for (const ValueOption& option : ValueOptions()) {
            if (name != option.name) {
                continue;
            }
            if (!value) {
                // The next argument is taken whatever it looks like, which lets "--script -" work.
                // A value given with "=" skips this, so "--lang=" reaches the setter as an empty
                // text and is refused there.
                if (i + 1 >= args.size()) {
                    error = name + " needs " + std::string(option.expects);
                    return std::nullopt;
                }
                // Moves the outer loop's index as well, so the value isn't read again as an
                // option.
                value = args[++i];
            }
            if (!option.set(*value, options)) {
                error = name + " needs " + std::string(option.expects) + ", got '" + *value + "'";
                return std::nullopt;
            }
            known = true;
        }
        if (!known) {
            // Quotes the argument as typed, since `name` may have lost its "=value" part by now.
            error = "unknown argument '" + args[i] + "'";
            return std::nullopt;
        }
    }
    // Done after the loop, so it holds wherever --script stands among the arguments.
    if (options.script) {
        options.headless = true;  // a script drives the headless game
    }
    return options;
}

}  // namespace app
