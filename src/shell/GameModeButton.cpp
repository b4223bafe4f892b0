/*
 * Drives a mode button's label and its question, which holds the game by stopping the clock.
 * OnPointerDown saves the speed and sets the clock to zero; OnNo puts the speed back, while OnYes
 * resets the Stats and loads the level. Update and UpdateDueIn belong together: one sets the
 * label, the other tells how long that setting stays right, so a change to the blink must reach
 * both.
 */
#include "shell/GameModeButton.h"

#include <cmath>
#include <limits>

#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "state/Stats.h"

namespace shell {

void GameModeButton::Update() {
    if (gameObject().childCount() == 0) {
        return;
    }
    const bool lit =
        showsMode ? GameStats::Stats::Of(engine()).isGameModeA == isGameA_ : TakesItsTurn();
    engine::GameObject& label = gameObject().child(0);
    if (label.activeSelf() != lit) {
        label.SetActive(lit);
    }
}

std::optional<double> GameModeButton::UpdateDueIn() const {
    const auto& time = engine().time();
    if (showsMode || gameObject().childCount() == 0) {
        return std::nullopt;  // the mode is the game's state, set by others at any frame
    }
    if (time.timeScale() <= 0) {
        return std::numeric_limits<double>::infinity();  // dark until the clock runs again
    }
    // The turn passes at each whole second of the game's clock.
    return (std::floor(time.exactTime()) + 1 - time.exactTime()) / time.timeScale();
}

// At 12.7 the second is 12, even, so Game A is lit; at 13.0 Game B takes over. A stopped clock
// darkens both.
bool GameModeButton::TakesItsTurn() {
    auto& time = engine().time();
    const long second = static_cast<long>(std::floor(time.time()));
    const bool evenSecond = second % 2 == 0;
    return time.timeScale() > 0 && evenSecond == isGameA_;
}

void GameModeButton::OnPointerDown() {
    auto& time = engine().time();
    const engine::GameObject* backdrop = Backdrop();
    // A press while the game is already held must be refused: it would save a speed of 0, and OnNo
    // would then restore that 0.
    if (GameStats::Stats::Of(engine()).isPaused || time.timeScale() == 0 ||
        (backdrop && backdrop->activeSelf())) {
        return;
    }
    SetQuestion(true);
    gameSpeed = GameStats::Stats::Of(engine()).gameSpeed;
    time.SetTimeScale(0);
    GameStats::Stats::Of(engine()).gameSpeed = 0;
    GameStats::Stats::Of(engine()).isControlsOn = false;
}

void GameModeButton::OnYes() {
    GameStats::Stats::Zero(engine());
    GameStats::Stats::Of(engine()).isGameModeA = isGameA_;
    engine().world().LoadScene("level_1");
}

void GameModeButton::OnNo() {
    SetQuestion(false);
    engine().time().SetTimeScale(gameSpeed);
    GameStats::Stats::Of(engine()).gameSpeed = gameSpeed;
    GameStats::Stats::Of(engine()).isControlsOn = true;
}

engine::GameObject* GameModeButton::Backdrop() const {
    const engine::GameObject* parent = gameObject().parent();
    return parent && parent->childCount() > 0 ? &parent->child(0) : nullptr;
}

void GameModeButton::SetQuestion(bool open) {
    if (engine::GameObject* backdrop = Backdrop()) {
        backdrop->SetActive(open);
    }
    // Starts at 1 because child 0 is the label, which Update controls; a button with fewer
    // children switches those it has.
    for (std::size_t i = 1; i <= 3 && i < gameObject().childCount(); ++i) {
        gameObject().child(i).SetActive(open);
    }
}

}  // namespace shell
