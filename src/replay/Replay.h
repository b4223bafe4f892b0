#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Input.h"

namespace replay {

// How a run began: what a fresh process needs to set before the run's scene loads so that the
// same inputs play the same run.
struct RunStart {
    std::string scene;  // as the rosters name it: "level_3", "classic/level_1"
    std::uint64_t seed = 0;
    bool gameA = true;
    int day = 0;  // a run of the day: its day (days since 1970); 0 for a normal run
    bool controlsOn = true;
    float gameSpeed = 1.0f;
    int scores = 0;
    int fouls = 0;
    int record =
        -1;  // the best score in the store when the run began, -1 for none (banter reads it)
    int wolfPose = 3;     // index into the chute names LU, LD, RU, RD
    double time = 0;      // the game clock once the scene had loaded
    double realTime = 0;  // the real clock then
    float timeScale = 1.0f;
    std::string language;  // the system language the banter spoke
    int width = 1920, height = 1080;
};

// Where the run ended, as the player's own game counted it.
struct RunEnd {
    int scores = 0;
    int fouls = 0;
    int level = 0;
};

// One frame whose input differs from what the frame before it left held, or whose length
// differs from the frame before it.
struct FrameInput {
    long frame = 0;  // 0 = the first frame after the scene loaded
    engine::InputEvents events;
    float realDelta = 0;
};

// A recorded run: how it began, every frame's input that was not a plain carry-over, and how
// it ended. Frames are exactly `frames` long; a frame without an entry repeats what the frame
// before held, with the same length.
struct Replay {
    std::string version;  // the build that recorded it (a replay plays only on its own build)
    RunStart start;
    RunEnd end;
    long frames = 0;
    std::vector<FrameInput> inputs;  // ascending by frame, each below `frames`
};

inline constexpr float kFrameSeconds = 1.0f / 60.0f;

// True for the scenes a run is played in.
bool IsPlayScene(const std::string& roster, const std::string& name);
// The level a play scene shows (1..5), 0 for any other.
int LevelOf(const std::string& scene);

}  // namespace replay
