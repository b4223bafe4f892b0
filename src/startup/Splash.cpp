#include "startup/Splash.h"

#include "engine/Engine.h"
#include "startup/ResumeBand.h"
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
    GameStats::Stats::scores = band->floorScore;
    GameStats::Stats::fouls = store.GetInt(GameStats::Keys::Fouls);
    GameStats::Stats::isGameModeA = store.GetInt(GameStats::Keys::GameMode) == 0;
    world.LoadScene(band->scene);
}

}  // namespace startup
