/*
 * Marks a run as the day's through the `dayRun` field of the shared Stats: OnEnable clears it and
 * fills the caption from the store, and a press sets it to today's number before the level loads.
 */
#include "shell/DayRunButton.h"

#include <string>

#include "engine/Services.h"
#include "engine/Store.h"
#include "engine/World.h"
#include "localization/Localization.h"
#include "state/DayRun.h"
#include "state/SoundPlayer.h"
#include "state/Stats.h"

namespace shell {
namespace {

// Replaces the first occurrence only and leaves a text without the token as it is, so either
// caption can go through both calls.
void Replace(std::string& text, const std::string& token, int value) {
    if (const auto at = text.find(token); at != std::string::npos) {
        text.replace(at, token.size(), std::to_string(value));
    }
}

}  // namespace

void DayRunButton::OnEnable() {
    // Back at the menu, whatever run comes next is a normal one unless this button starts it.
    GameStats::Stats::Of(engine()).dayRun = 0;
    if (!caption) {
        return;
    }
    const GameStats::DayStanding standing =
        GameStats::StandingOn(engine().store(), GameStats::TodayUtc());
    std::string text =
        GameStats::MenuText(engine(), standing.streak > 0 ? "DayRunStanding" : "DayRunHint");
    Replace(text, "{best}", standing.best);
    Replace(text, "{days}", standing.streak);
    caption->text = text;
}

void DayRunButton::OnPointerDown() {
    GameStats::SoundPlayer::PlaySound(engine(), "Button");
    const int today = GameStats::TodayUtc();
    GameStats::BeginDay(engine().store(), today);
    GameStats::Stats::Zero(engine());
    GameStats::Stats& stats = GameStats::Stats::Of(engine());
    // Set after Zero, so that its reset cannot undo them, and before the scene is asked for.
    stats.isGameModeA = true;
    stats.dayRun = today;
    if (loadingScreen) {
        loadingScreen->SetActive(true);
    }
    engine().world().LoadScene("level_1");
}

}  // namespace shell
