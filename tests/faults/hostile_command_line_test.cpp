// Command lines, scripts and input meant to break the game: endless or enormous script lines,
// scripts that are not files, language names that are none, bursts of taps on a link. Each ends
// in a short message and the documented exit code, or in one warning and the fallback.
#include <sstream>

#include "faults/FaultRun.h"

namespace faults {
namespace {

constexpr int kScriptError = 2;

DriverResult RunScriptFile(const std::string& file) {
    return support::RunProgram(EGGCHUTE_BINARY, {"--script", file}, "");
}

int CountLines(const std::string& text, const std::string& what) {
    std::istringstream lines(text);
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        count += Mentions(line, what);
    }
    return count;
}

// Read whole, /dev/zero grew the game by 8 GB in 12 s, and a 100 MB line was echoed to stderr.
TEST(HostileCommandLine, ScriptLinesAreBoundedAndMessagesShort) {
    TempFolder work;
    const fs::path longLine = work.path() / "long.script";
    std::ofstream(longLine) << "state\n" << std::string(1 << 20, 'x') << "\nstate\n";
    const fs::path longName = work.path() / "name.script";
    std::ofstream(longName) << "tap " << std::string(60000, 'y') << "\n";
    struct Case {
        std::string script;
        std::size_t lines;  // printed before the error
        std::string error;
    };
    const Case cases[] = {
        {"/dev/zero", 0, "script line 1: a line longer than 65536 bytes"},
        {longLine.string(), 1, "script line 2: a line longer than 65536 bytes"},
        {longName.string(), 0, "script line 1: no active object 'yyyy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const DriverResult r = RunScriptFile(c.script);
        EXPECT_EQ(r.exitCode, kScriptError);
        EXPECT_EQ(r.lines.size(), c.lines);
        EXPECT_TRUE(Mentions(r.err, c.error)) << r.err.substr(0, 400);
        EXPECT_LT(r.err.size(), 1000u);
    }
}

// A folder, or a file that refuses reads, opened like an empty script: exit 0, silently.
TEST(HostileCommandLine, AScriptThatCannotBeReadIsAScriptError) {
    TempFolder folder;
    for (const std::string& script : {folder.path().string(), std::string("/proc/self/mem")}) {
        SCOPED_TRACE(script);
        const DriverResult r = RunScriptFile(script);
        EXPECT_EQ(r.exitCode, kScriptError);
        EXPECT_TRUE(Mentions(r.err, "script line 1: the script cannot be read")) << r.err;
    }
}

// An unknown --lang was taken silently as no language.
TEST(HostileCommandLine, AnUnknownLanguageIsWarnedOnceAndPlaysInEnglish) {
    for (const char* language : {"Klingon", "\xff\xfe\xc3", "ru_RU.UTF-8", "english"}) {
        SCOPED_TRACE(language);
        const bool known =
            std::string(language) == "ru_RU.UTF-8" || std::string(language) == "english";
        const DriverResult r = support::RunDriver(
            "frames 2\nobject GameALabel\nload classic/level_1\nframes 2\nquit\n",
            {"--lang", language, "--scene", "ChooseTheGame"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(CountLines(r.err, "--lang"), known ? 0 : 1) << r.err;
        if (!known) {
            ASSERT_EQ(r.lines.size(), 1u) << r.out;
            EXPECT_EQ(r.lines[0]["text"], "Game A");
        }
    }
}

// A burst of clicks on the policy link started a browser for each click.
TEST(HostileInput, ABurstOfTapsOnALinkOpensItOnce) {
    std::string burst;
    for (int i = 0; i < 6; ++i) {
        burst += "tap PolicyLink\n";
    }
    const DriverResult r = support::RunDriver(
        "frames 2\n" + burst + "log\nrun 1.5\n" + burst + "log\nquit\n", {"--lang", "English"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 2u) << r.out << r.err;
    for (const json& lines : r.lines) {
        int opened = 0;
        for (const json& line : lines) {
            opened += line.get<std::string>().rfind("OpenURL https://", 0) == 0 &&
                      !Mentions(line.get<std::string>(), "again");
        }
        EXPECT_EQ(opened, 1) << lines.dump();
    }
}

}  // namespace
}  // namespace faults
