// The banter in the real level scenes, through the headless game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "banter/PhraseCatalogue.h"
#include "support/Driver.h"

namespace {

using nlohmann::json;
using support::RunDriver;

// A saved run at 800 resumes in level_5, where the wolf meets the robot double as soon as the
// instructions are closed.
constexpr const char* kResumeAt800 = R"(setpref Accepted int 1
setpref Scores int 800
setpref GameMode int 1
setpref Record int 5000
run 3.2
state
frames 30
object PhraseText
tap WhatToDo/No
frames 1
object PhraseText
object WolfBalloon
run 1.55
object PhraseText
object RoboRabbitBalloon
object RabbitBalloon
sounds
quit
)";

bool Inside(const json& text, const json& balloon, float halfWidth, float halfHeight) {
    const float dx = text["position"][0].get<float>() - balloon["position"][0].get<float>();
    const float dy = text["position"][1].get<float>() - balloon["position"][1].get<float>();
    return dx > -halfWidth && dx < halfWidth && dy > -halfHeight && dy < halfHeight;
}

TEST(BanterInTheGame, TheLevel5ExchangeWaitsForPlayAndTheRobotAnswers) {
    for (const char* language : {"Russian", "English"}) {
        const bool russian = std::string(language) == "Russian";
        const auto& dialogs =
            (russian ? banter::RussianCatalogue() : banter::EnglishCatalogue()).dialogs;
        // A fixed seed: with some seeds the field launches a bonus in the first frame of play,
        // and its first-launch line rightly goes up before the opening, which then waits.
        const auto run =
            RunDriver(kResumeAt800, {"--scene", "Splash", "--lang", language, "--seed", "1"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(run.lines.size(), 8u) << run.out << run.err;
        ASSERT_EQ(run.lines[0]["scene"], "level_5") << language;
        EXPECT_EQ(run.lines[1]["text"], "") << "the instructions hold the banter";

        const json& opening = run.lines[2];
        const json& wolf = run.lines[3];
        EXPECT_EQ(opening["text"], dialogs[7][0]) << language;
        EXPECT_TRUE(wolf["activeSelf"]) << language;
        EXPECT_TRUE(Inside(opening, wolf, 2.8f, 0.9f)) << language << ": text over the balloon";

        const json& answer = run.lines[4];
        const json& robot = run.lines[5];
        EXPECT_EQ(answer["text"], dialogs[7][1]) << language;
        EXPECT_TRUE(robot["activeSelf"]) << language;
        EXPECT_FALSE(run.lines[6]["activeSelf"]) << language << ": never the live rabbit's";
        EXPECT_TRUE(Inside(answer, robot, 2.6f, 1.0f)) << language << ": text over the balloon";

        std::vector<std::string> voices;
        for (const json& sound : run.lines[7]) {
            const std::string name = sound.get<std::string>();
            if (name.rfind("voice:", 0) == 0) {
                voices.push_back(name.substr(6));
            }
        }
        const std::vector<std::string> expected = {dialogs[7][0], dialogs[7][1]};
        EXPECT_EQ(voices, expected) << language << ": both lines are spoken";
    }
}

}  // namespace
