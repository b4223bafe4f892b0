// What each device language shows on the start-up and menu screens, through the real binary.
// Russian and Ukrainian devices get the Russian pictures and texts; the label table is the
// language's own resource, English when there is none (Ukrainian, Belarusian, German).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/Driver.h"

namespace {

using support::Line;
using support::Play;

struct Expected {
    const char* language;
    const char* title;  // the splash title's picture
    bool tagline;       // the English-only line under it
    const char* policyStart;
    const char* gameALabel;  // from the label table
    const char* acceptLabel;
    const char* loading;  // the menu's loading text, set while its panel is still hidden
};

// Picture, policy and loading text do not move together with the label table. Ukrainian takes all
// three from Russian but its labels from the English table, while Belarusian takes only the
// loading text from Russian.
const Expected kLanguages[] = {
    {"German", "menu/title.png", true, "Eggchute is", "Game A", "Accept", "Loading..."},
    {"Ukrainian", "shell/title_ru.png", false, "Яйцелов —", "Game A", "Accept", "Загрузка..."},
    {"Belarusian", "menu/title.png", true, "Eggchute is", "Game A", "Accept", "Загрузка..."},
    {"Russian", "shell/title_ru.png", false, "Яйцелов —", "Игра А", "Принять", "Загрузка..."},
    {"English", "menu/title.png", true, "Eggchute is", "Game A", "Accept", "Loading..."},
};

TEST(Languages, StartupAndMenuFollowTheDeviceLanguage) {
    // One pass makes three separate runs, one per screen, and the language name on each check
    // tells which row failed.
    for (const Expected& e : kLanguages) {
        // Line(run, n) counts only the commands that give a result. "frames" gives none, so Title
        // is 0 and Tagline is 1.
        const auto splash = Play("frames 2\nobject Title\nobject Tagline\n",
                                 {"--lang", e.language, "--scene", "Splash"});
        EXPECT_EQ(Line(splash, 0)["sprite"], e.title) << e.language;
        EXPECT_EQ(Line(splash, 1)["activeSelf"], e.tagline) << e.language;

        // Without --scene the run opens on the screen that holds the privacy policy.
        const auto privacy =
            Play("frames 2\nobject PolicyText\nobject AcceptLabel\n", {"--lang", e.language});
        const std::string policy = Line(privacy, 0)["text"].get<std::string>();
        // rfind with start position 0 can match only at the very beginning, so this is a prefix
        // test; the rest of the policy text is free to change.
        EXPECT_EQ(policy.rfind(e.policyStart, 0), 0u) << e.language << ": " << policy;
        EXPECT_EQ(Line(privacy, 1)["text"], e.acceptLabel) << e.language;

        const auto menu =
            Play("frames 2\nobject GameALabel\nobject GameBQuestionText\nobject LoadingText\n",
                 {"--lang", e.language, "--scene", "ChooseTheGame"});
        EXPECT_EQ(Line(menu, 0)["text"], e.gameALabel) << e.language;
        // Only the presence of a question is required here, not its wording.
        EXPECT_FALSE(Line(menu, 1)["text"].get<std::string>().empty()) << e.language;
        EXPECT_EQ(Line(menu, 2)["text"], e.loading) << e.language;
    }
}

TEST(Languages, TheMenuShowsTheBestScoreInTheDeviceLanguageOnceThereIsOne) {
    struct Case {
        const char* language;
        // Zero and negative differ in setup only: 0 is really saved, a negative value skips the
        // saving run. Both must leave the text blank.
        int record;  // < 0: none saved
        const char* text;
    };
    const Case cases[] = {{"Russian", 57, "Рекорд: 57"},
                          {"English", 57, "Best: 57"},
                          {"English", 0, ""},
                          {"Russian", -1, ""}};
    for (const Case& c : cases) {
        // A new folder for each case keeps a record saved by one case from showing up in the next,
        // which matters most for the last case, where nothing may be saved.
        support::TempFolder data;
        if (c.record >= 0) {
            // The record is stored by a run of its own. The menu run below shares nothing with it
            // but the data folder, so the score has to survive from one run to the next.
            Play("setpref Record int " + std::to_string(c.record) + "\n",
                 support::WithData(data, {"--scene", "ChooseTheGame"}));
        }
        const auto menu =
            Play("frames 2\nobject BestScoreText\n",
                 support::WithData(data, {"--lang", c.language, "--scene", "ChooseTheGame"}));
        EXPECT_EQ(Line(menu, 0)["text"], c.text) << c.language << " " << c.record;
    }
}

TEST(Languages, AnUnknownLanguageNameFallsBackToEnglishAndNeverNamesAFileOutside) {
    // The device scene loads the tables again; the fallback is still said only once.
    const auto r = Play("frames 2\nobject GameALabel\nload classic/level_1\nframes 2\nlog\n",
                        {"--lang", "../../etc/passwd", "--scene", "ChooseTheGame"});
    EXPECT_EQ(Line(r, 0)["text"], "Game A");
    int fallbacks = 0;
    for (const auto& line : Line(r, 1)) {
        // The name given on the command line must not reach a logged resource path; it is replaced
        // by "Unknown" first.
        EXPECT_EQ(line.get<std::string>().find(".."), std::string::npos) << line;
        // The comparison adds 1 for a matching line and 0 otherwise.
        fallbacks += line.get<std::string>().find("Localization/Unknown.xml") != std::string::npos;
    }
    EXPECT_EQ(fallbacks, 1) << Line(r, 1).dump();
}

TEST(Languages, ABrokenResourceIsReportedOnceAndTheGameGoesOnWithWhatWasRead) {
    namespace fs = std::filesystem;
    support::TempFolder assets;
    // The whole assets folder is copied so that the damage below stays out of the build's own
    // assets, which other tests read.
    fs::copy(EGGCHUTE_BUILD_ASSETS, assets.path(), fs::copy_options::recursive);
    const fs::path english = assets.path() / "Resources/Localization/English.xml";
    std::string xml = support::ReadWholeFile(english);
    // The faulty entry goes directly behind this one, so GameALabel is read before the fault and
    // whatever follows is not.
    const std::string kept = "<menu name=\"GameALabel\">Game A</menu>\n";
    const auto cut = xml.find(kept);
    // Has to stop the test: with npos the sum below would wrap round to a small position and the
    // text would land near the top of the file.
    ASSERT_NE(cut, std::string::npos);
    xml.insert(cut + kept.size(), "    <menu>a label without its name</menu>\n");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the run below opens it.
    std::ofstream(english, std::ios::binary) << xml;

    // German has no table of its own and therefore reads the damaged English one. Loading the same
    // scene again reads it a second time, which gives a repeated report its chance to appear.
    const auto r =
        Play("frames 2\nobject GameALabel\nobject GameBLabel\nload ChooseTheGame\nframes 2\nlog\n",
             {"--assets", assets.path().string(), "--lang", "German", "--scene", "ChooseTheGame"});
    EXPECT_EQ(Line(r, 0)["text"], "Game A");
    EXPECT_EQ(Line(r, 1)["text"], "Игра Б");  // after the fault: the authored text stays
    int reports = 0;
    for (const auto& line : Line(r, 2)) {
        // The colon after the name is where the line number of a fault follows, so a plain mention
        // of the resource is not counted.
        reports += line.get<std::string>().find("Localization/English.xml:") != std::string::npos;
    }
    EXPECT_EQ(reports, 1) << Line(r, 2).dump();
}

}  // namespace
