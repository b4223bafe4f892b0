/*
 * Maps a roster and scene name to a fixed list of object names. The lists are constants, so the
 * returned spans stay valid for the whole run; an empty span means nothing is required of that
 * scene.
 */
#include "app/RequiredObjects.h"

#include <array>

namespace app {
namespace {

constexpr std::array<std::string_view, 3> kPrivacy{"PP", "Accept", "PolicyLink"};
constexpr std::array<std::string_view, 17> kChooseTheGame{
    "GameA",       "GameB",     "Yes",       "No",           "Classic", "Sound",
    "SoundOn",     "vote",      "Quit",      "DialogGround", "CoinMsg", "Crosspromo",
    "CoinsButton", "MoreGames", "OtherGame", "AllGames",     "Loading"};
constexpr std::array<std::string_view, 20> kFieldLevel{
    "Field",         "Wolf_LD",           "Wolf_LU",       "Wolf_RU",
    "Wolf_RD",       "WolfBomb",          "WolfLightning", "Dialog",
    "DialogText",    "PausePanel",        "WhatToDo",      "Adv",
    "LosePanel",     "RewardPanel",       "GlueOverlay",   "WolfBalloon",
    "RabbitBalloon", "RoboRabbitBalloon", "PhraseText",    "Loading"};
constexpr std::array<std::string_view, 10> kClassicLevel{
    "Device",     "OK",     "Control_LD", "Control_LU",   "Control_RU",
    "Control_RD", "Basket", "Fouls",      "DialogGround", "GameOver"};

bool IsLevelName(std::string_view scene) {
    // The length test comes first, so index 6 exists: `level_1` to `level_5` pass, `level_6` and
    // `level_10` do not.
    return scene.size() == 7 && scene.substr(0, 6) == "level_" && scene[6] >= '1' &&
           scene[6] <= '5';
}

}  // namespace

std::span<const std::string_view> RequiredObjects(std::string_view roster, std::string_view scene) {
    // The roster decides before the name, because level names are accepted for both:
    // classic/level_3 gets kClassicLevel, main/level_3 gets kFieldLevel.
    if (roster == "classic") {
        return IsLevelName(scene) ? std::span<const std::string_view>(kClassicLevel)
                                  : std::span<const std::string_view>();
    }
    if (scene == "Privacy") {
        return kPrivacy;
    }
    if (scene == "ChooseTheGame") {
        return kChooseTheGame;
    }
    if (IsLevelName(scene)) {
        return kFieldLevel;
    }
    return {};
}

}  // namespace app
