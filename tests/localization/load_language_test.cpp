// Loading the tables through the engine's text resources: the language's own resource, the
// English fallback, failures and their report.

#include <gtest/gtest.h>

#include "localization/Localization.h"
#include "shell/EngineFixture.h"

namespace {

using GameStats::Localization;
using GameStats::LocalizationError;

// One phrase and one menu entry are enough to compare whole tables. EnglishPhrases() and
// EnglishMenu() repeat this content, so change the three together.
constexpr const char* kEnglish = R"(<r>
  <phrase scores="10">Ten!</phrase>
  <menu name="Play">Play</menu>
</r>)";

class LoadLanguageTest : public shelltest::EngineTest {
protected:
    void WriteResource(const std::string& language, const std::string& xml) {
        WriteAsset("Resources/Localization/" + language + ".xml", xml);
    }
    std::map<int, std::string> EnglishPhrases() { return {{10, "Ten!"}}; }
    std::map<std::string, std::string> EnglishMenu() { return {{"Play", "Play"}}; }
};

TEST_F(LoadLanguageTest, ALanguageWithoutItsOwnResourceGetsTheEnglishTables) {
    WriteResource("English", kEnglish);
    WriteResource("Russian", R"(<r><menu name="Play">Играть</menu></r>)");
    // No resource is written for any of these three, so each can only be answered by the English
    // file.
    for (const char* language : {"German", "Ukrainian", "Unknown"}) {
        StartEngine(language);
        // The result holds an error only when loading failed, so false here means success, and
        // falling back to English does not count as a failure.
        EXPECT_FALSE(Localization::LoadLanguage(engine().services())) << language;
        EXPECT_EQ(Localization::Of(engine().services()).phrases, EnglishPhrases()) << language;
        EXPECT_EQ(Localization::Of(engine().services()).menu, EnglishMenu()) << language;
    }
    // A load replaces both tables, so loading again gives the same, and a language with a
    // resource of its own gets only that.
    StartEngine("German");
    EXPECT_FALSE(Localization::LoadLanguage(engine().services()));
    EXPECT_FALSE(Localization::LoadLanguage(engine().services()));
    EXPECT_EQ(Localization::Of(engine().services()).menu, EnglishMenu());
    // The language changes inside the running engine, whose tables still hold the English entries.
    // An empty phrase table below therefore proves that the load replaced the tables and did not
    // merge into them.
    engine().platform().SetLanguageOverride("Russian");
    EXPECT_FALSE(Localization::LoadLanguage(engine().services()));
    EXPECT_TRUE(Localization::Of(engine().services()).phrases.empty());
    EXPECT_EQ(Localization::Of(engine().services()).menu.at("Play"), "Играть");
}

TEST_F(LoadLanguageTest, FailuresNameTheResourceAndKeepWhatWasRead) {
    StartEngine("German");
    // Neither German nor English exists yet. The error names the English file, the fallback, and
    // not the German one that was missing first.
    const auto missing = Localization::LoadLanguage(engine().services());
    ASSERT_TRUE(missing) << "no English resource, yet no failure";
    EXPECT_EQ(missing->resource(), "Localization/English.xml");

    WriteResource("English", kEnglish);
    WriteResource("German",
                  "<r>\n<menu name=\"Play\">Spielen</menu>\n<menu>ohne Namen</menu>\n</r>");
    StartEngine("German");
    const auto malformed = Localization::LoadLanguage(engine().services());
    ASSERT_TRUE(malformed) << "malformed resource, yet no failure";
    EXPECT_EQ(malformed->resource(), "Localization/German.xml");
    EXPECT_EQ(malformed->line(), 3);
    // Reported once however often the scenes load the tables.
    GameStats::ReportLocalizationError(*malformed, engine().services());
    GameStats::ReportLocalizationError(*malformed, engine().services());
    int reports = 0;
    for (const std::string& line : LogLines()) {
        // The comparison adds 1 for each log line that holds the resource and line number, so two
        // reports would give 2.
        reports += line.find("Localization/German.xml:3") != std::string::npos;
    }
    EXPECT_EQ(reports, 1);
    // The entry read before the bad line stays, and the English "Play" does not take its place.
    EXPECT_EQ(Localization::Of(engine().services()).menu,
              (std::map<std::string, std::string>{{"Play", "Spielen"}}));
}

}  // namespace
