#include "state/Stats.h"

#include "engine/Services.h"
#include "engine/Store.h"
#include "engine/Time.h"

namespace GameStats {

void Stats::Zero() {
    isControlsOn = true;
    scores = 0;
    fouls = 0;
    gameSpeed = 1.0f;
    dayRun = 0;
    engine::Services::Current().time().SetTimeScale(1.0f);
}

void Stats::ResetForNewProcess() {
    isGameModeA = false;
    isControlsOn = true;
    gameSpeed = 1.0f;
    scores = 0;
    fouls = 0;
    isPaused = false;
    wolfPose = "RD";
    dayRun = 0;
}

void SavePoint(engine::Store& store) {
    if (Stats::dayRun != 0) {
        return;  // the run of the day leaves the normal game's run where it was
    }
    store.SetInts({{Keys::Scores, Stats::scores},
                   {Keys::Fouls, Stats::fouls},
                   {Keys::GameMode, Stats::isGameModeA ? 0 : 1}});
}

void SavePoint() {
    SavePoint(engine::Services::Current().store());
}

}  // namespace GameStats
