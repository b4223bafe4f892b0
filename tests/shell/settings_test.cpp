// The settings panel of the menu and the pause panel through the real game binary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Driver.h"

namespace {

using support::Line;
using support::Play;

const std::vector<std::string> kMenu{"--scene", "ChooseTheGame", "--lang", "English"};

TEST(Settings, VolumesStepAndHoldTheirRangeAndAreRememberedAtTheNextLaunch) {
    support::TempFolder data;
    // Odd saved values read as the nearest in range.
    const auto first = Play(R"(setpref EffectsVolume float -2
setpref VoicesVolume float 7
frames 2
tap SettingsOpen
frames 1
object SettingsPanel
object EffectsValue
object VoicesValue
tap MusicDown
tap MusicDown
tap MusicDown
tap EffectsDown
tap VoicesUp
object MusicValue
object EffectsValue
object VoicesValue
state
tap Close
frames 1
object SettingsPanel
)",
                            support::WithData(data, kMenu));
    EXPECT_EQ(Line(first, 0)["activeInHierarchy"], true);
    EXPECT_EQ(Line(first, 1)["text"], "0%");
    EXPECT_EQ(Line(first, 2)["text"], "100%");
    EXPECT_EQ(Line(first, 3)["text"], "70%");
    EXPECT_EQ(Line(first, 4)["text"], "0%") << "no lower than silence";
    EXPECT_EQ(Line(first, 5)["text"], "100%") << "no higher than full";
    const auto prefs = Line(first, 6)["prefs"];
    EXPECT_NEAR(prefs["MusicVolume"].get<double>(), 0.7, 1e-6);
    EXPECT_EQ(prefs["EffectsVolume"], 0.0);
    EXPECT_EQ(prefs["VoicesVolume"], 1.0);
    EXPECT_EQ(Line(first, 6)["listenerVolume"], 1.0) << "the sound switch is its own";
    EXPECT_EQ(Line(first, 7)["activeInHierarchy"], false);

    const auto again = Play("frames 2\ntap SettingsOpen\nframes 1\nobject MusicValue\n",
                            support::WithData(data, kMenu));
    EXPECT_EQ(Line(again, 0)["text"], "70%");
}

// The language chosen in the game wins over the system's, at once and at the next launch.
TEST(Settings, ALanguageChosenInTheGameStays) {
    support::TempFolder data;
    const auto first = Play(R"(frames 2
object GameALabel
tap SettingsOpen
tap Language
frames 2
object GameALabel
state
)",
                            support::WithData(data, kMenu));
    EXPECT_EQ(Line(first, 0)["text"], "Game A");
    EXPECT_EQ(Line(first, 1)["text"], "Игра А");
    EXPECT_EQ(Line(first, 2)["prefs"]["Language"], 1);
    EXPECT_EQ(Line(first, 2)["scene"], "ChooseTheGame");

    const auto again = Play(
        "frames 2\nobject GameALabel\ntap SettingsOpen\nframes 1\n"
        "object LanguageValue\n",
        support::WithData(data, kMenu));
    EXPECT_EQ(Line(again, 0)["text"], "Игра А");
    EXPECT_EQ(Line(again, 1)["text"], "Русский");
}

// The pause panel opens the same panel; a choice there is saved at once and play goes on.
TEST(Settings, ThePausePanelOpensThemAndPlayGoesOn) {
    const auto r = Play(R"(frames 2
tap No
frames 1
tap Pause
frames 1
tap SettingsOpen
frames 1
tap Motion
object MotionValue
tap Vibration
object VibrationValue
tap Close
tap Pause
frames 1
state
)",
                        {"--scene", "level_1", "--lang", "English", "--seed", "5"});
    EXPECT_EQ(Line(r, 0)["text"], "On");
    EXPECT_EQ(Line(r, 1)["text"], "Off");
    EXPECT_EQ(Line(r, 2)["prefs"]["ReducedMotion"], 1);
    EXPECT_EQ(Line(r, 2)["prefs"]["Vibration"], 0);
    EXPECT_FLOAT_EQ(Line(r, 2)["timeScale"].get<float>(), 1.0f);
}

}  // namespace
