/*
 * Waits, then picks the first scene from the saved score. A missing score and one too low for a
 * band both lead to the menu; otherwise Stats is filled before the level is loaded.
 */
#include "startup/Splash.h"

#include "engine/Services.h"
#include "engine/Store.h"
#include "engine/World.h"
#include "startup/ResumeBand.h"
#include "state/SavedRun.h"
#include "state/Stats.h"

namespace startup {
namespace {

constexpr float kSplashSeconds = 3.0f;

}  // namespace

void Splash::Start() {
    StartRoutine(ResumeOrMenu());
}

engine::Routine Splash::ResumeOrMenu() {
    co_await engine::WaitSeconds(kSplashSeconds);
    auto& store = engine().store();
    auto& world = engine().world();
    if (!store.HasKey(GameStats::Keys::Scores)) {
        world.LoadScene("ChooseTheGame");
        co_return;
    }
    const std::optional<ResumeBand> band = BandOf(store.GetInt(GameStats::Keys::Scores));
    if (!band) {
        world.LoadScene("ChooseTheGame");
        co_return;
    }
    // The run restarts at its band's floor: a saved 730 resumes "Level_4" with 600 points.
    GameStats::Stats::Of(engine()).scores = band->floorScore;
    const GameStats::SavedRun saved = GameStats::ReadFieldRun(store);
    GameStats::Stats::Of(engine()).fouls = saved.fouls;
    GameStats::Stats::Of(engine()).isGameModeA = saved.isGameModeA;
    world.LoadScene(band->scene);
}

}  // namespace startup
