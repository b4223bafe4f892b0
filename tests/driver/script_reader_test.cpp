// The script parser on its own: every command's arguments, and garbage that must not crash it.

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "app/ScriptReader.h"

namespace {

using app::CommandKind;
using app::ParseScriptLine;

// The columns a command does not use are expected to be empty or zero, so each row also checks
// that the parser leaves the other fields at their defaults.
TEST(ScriptReader, ReadsEachCommandsArguments) {
    struct Case {
        const char* line;
        CommandKind kind;
        const char* name;
        double number;
        long count;
    };
    // A # after a space starts a comment, as in the frames row, but one inside a word belongs to
    // it, as in Egg#2. Object names and screenshot paths run to the end of the line and keep their
    // inner spaces.
    const Case cases[] = {
        {"run 2.5", CommandKind::Run, "", 2.5, 0},
        {"  frames 12  # twelve", CommandKind::Frames, "", 0, 12},
        {"tap Main Camera", CommandKind::Tap, "Main Camera", 0, 0},
        {"object Field/Wolf_LD", CommandKind::Object, "Field/Wolf_LD", 0, 0},
        {"object Egg#2", CommandKind::Object, "Egg#2", 0, 0},
        {"load classic/level_1", CommandKind::Load, "classic/level_1", 0, 0},
        {"setpref Volume float 0.5", CommandKind::SetPrefFloat, "Volume", 0.5, 0},
        {"delpref Scores", CommandKind::DelPref, "Scores", 0, 0},
        {"screenshot /tmp/a b.png", CommandKind::Screenshot, "/tmp/a b.png", 0, 0},
        {"state", CommandKind::State, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto parsed = ParseScriptLine(c.line);
        ASSERT_TRUE(parsed.command) << parsed.error;
        EXPECT_EQ(parsed.command->kind, c.kind);
        EXPECT_EQ(parsed.command->name, c.name);
        EXPECT_EQ(parsed.command->number, c.number);
        EXPECT_EQ(parsed.command->count, c.count);
    }

    // An integer preference has a field and a kind of its own, apart from the float one in the
    // table.
    const auto pref = ParseScriptLine("setpref Scores int -7");
    ASSERT_TRUE(pref.command);
    EXPECT_EQ(pref.command->kind, CommandKind::SetPrefInt);
    EXPECT_EQ(pref.command->intValue, -7);

    // Negative coordinates are accepted here; the parser does not know the size of the screen.
    const auto tap = ParseScriptLine("tapat 12.5 -3");
    ASSERT_TRUE(tap.command);
    EXPECT_EQ(tap.command->x, 12.5);
    EXPECT_EQ(tap.command->y, -3);

    // Key names may be in any case, while command words may not: "Run 1" is refused further down.
    const auto key = ParseScriptLine("keydown ESCAPE");
    ASSERT_TRUE(key.command);
    EXPECT_EQ(key.command->key, engine::Key::Escape);
    EXPECT_TRUE(ParseScriptLine("focus 1").command->flag);
    EXPECT_FALSE(ParseScriptLine("bot off").command->flag);
}

// A parse has three outcomes: a command, an error, or neither, which means skip the line. A lone
// carriage return counts as blank, so a blank line of a script with Windows line endings is
// skipped too.
TEST(ScriptReader, BlankAndCommentLinesAreNothing) {
    for (const char* line : {"", "   ", "# run 3", "\t# x", "\r"}) {
        const auto parsed = ParseScriptLine(line);
        EXPECT_FALSE(parsed.command) << line;
        EXPECT_TRUE(parsed.error.empty()) << line;
    }
}

// A number must fill its whole word and be finite. Counts take plain digits, so 1e3 is refused for
// frames. 99999999999 does not fit a 32-bit int, whose top is 2147483647. Words left over are
// errors, and a preference name is a single word, unlike an object name.
TEST(ScriptReader, RefusesMalformedLines) {
    for (const char* line : {"Run 1",
                             "run",
                             "run x",
                             "run 1 2",
                             "run nan",
                             "run inf",
                             "frames -1",
                             "frames 1e3",
                             "tap",
                             "tapat 1",
                             "tapat a b",
                             "key",
                             "key escape now",
                             "focus yes",
                             "bot",
                             "up now",
                             "setpref K int 99999999999",
                             "setpref K int",
                             "setpref K float x",
                             "delpref",
                             "delpref a b",
                             "quit now",
                             "sounds 1",
                             "screenshot"}) {
        const auto parsed = ParseScriptLine(line);
        EXPECT_FALSE(parsed.command) << line;
        EXPECT_FALSE(parsed.error.empty()) << line;
    }
}

TEST(ScriptReader, CountsLinesAndStopsAtTheFirstBadOne) {
    std::istringstream in("# header\nstate\n\nframes 2\nbogus\nstate\n");
    app::ScriptReader reader(in);
    app::ScriptCommand command;
    ASSERT_TRUE(reader.Next(command));
    EXPECT_EQ(reader.lineNumber(), 2u);
    ASSERT_TRUE(reader.Next(command));
    EXPECT_EQ(command.count, 2);
    EXPECT_FALSE(reader.Next(command));
    EXPECT_EQ(reader.lineNumber(), 5u);
    EXPECT_NE(reader.error().find("bogus"), std::string::npos);
}

// Lines are read in pieces up to a bound: whatever their length against the pieces, a line is
// whole, and past the bound it is an error of its own line.
TEST(ScriptReader, ReadsLinesOfAnyLengthUpToTheBound) {
    // The lengths sit just around 4095, its double and the bound, where a mistake in joining
    // pieces would show. The bound leaves out the newline: a line of exactly that many bytes
    // passes.
    const std::size_t bound = app::ScriptReader::kMaxLineBytes;
    for (const std::size_t length : {std::size_t(1), std::size_t(4094), std::size_t(4095),
                                     std::size_t(4096), std::size_t(8190), bound, bound + 1}) {
        SCOPED_TRACE(length);
        // A comment of `length` bytes, NULs inside, then a last line without its newline.
        std::string comment = "#" + std::string(length - 1, 'x');
        // For a length of 1 the middle is the # itself, and overwriting it would turn the comment
        // into something else. The NUL catches code that would end the line there as a C string
        // does.
        if (length > 2) {
            comment[length / 2] = '\0';
        }
        std::istringstream in(comment + "\nframes 3");
        app::ScriptReader reader(in);
        app::ScriptCommand command;
        if (length <= bound) {
            ASSERT_TRUE(reader.Next(command)) << reader.error();
            // If a later piece of the comment were taken for a line of its own, its x characters
            // would be an unknown command, or the line number would pass 2.
            EXPECT_EQ(command.count, 3);
            EXPECT_EQ(reader.lineNumber(), 2u);
            // False with no error text is the plain end of the input.
            EXPECT_FALSE(reader.Next(command));
            EXPECT_TRUE(reader.error().empty());
        } else {
            EXPECT_FALSE(reader.Next(command));
            EXPECT_EQ(reader.lineNumber(), 1u);
            EXPECT_NE(reader.error().find("longer than"), std::string::npos) << reader.error();
        }
    }
}

// The fixed seed makes a failure repeatable. The alphabet is made from command words, digits and
// signs so that some lines come close to valid ones, plus a control byte and 0xff, which is
// negative where char is signed.
TEST(ScriptReader, SurvivesArbitraryBytes) {
    std::mt19937 random(12345);
    const std::string alphabet = "run frames tap setpref int float 0123456789.-+e#/ \t\r\x01\xff";
    for (int i = 0; i < 20000; ++i) {
        std::string line(random() % 40, ' ');
        for (char& c : line) {
            c = alphabet[random() % alphabet.size()];
        }
        const auto parsed = ParseScriptLine(line);
        // A line may be neither command nor error, but never both.
        EXPECT_TRUE(!parsed.command || parsed.error.empty());
    }
}

}  // namespace
