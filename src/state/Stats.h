#pragma once

#include <string>

namespace engine {
class Store;
}

namespace GameStats {

// The record of the current run, shared by every scene for the life of the process.
struct Stats {
    static inline bool isGameModeA = false;
    static inline bool isControlsOn = true;
    static inline float gameSpeed = 1.0f;  // the classic mode's speed (mirrors the time scale)
    static inline int scores = 0;
    static inline int fouls = 0;
    static inline bool isPaused = false;
    static inline std::string wolfPose = "RD";
    static inline int dayRun = 0;  // the day of a run of the day (days since 1970), else 0

    // Score and misses 0, speed and time scale 1, controls on, a normal run.
    static void Zero();
    // Back to the values of a fresh process (tests and the soak run start runs from here).
    static void ResetForNewProcess();
};

// The saved keys.
namespace Keys {
inline constexpr const char* Accepted = "Accepted";
inline constexpr const char* Scores = "Scores";
inline constexpr const char* Fouls = "Fouls";
inline constexpr const char* GameMode = "GameMode";
inline constexpr const char* Level = "Level";
inline constexpr const char* Record = "Record";
inline constexpr const char* Volume = "Volume";
inline constexpr const char* Launches = "Launches";
// The device's own misses and mode, so that a field run never overwrites them.
inline constexpr const char* ClassicFouls = "ClassicFouls";
inline constexpr const char* ClassicGameMode = "ClassicGameMode";
}  // namespace Keys

// The egg field's save point: "Scores", "Fouls" and "GameMode" from Stats, in one commit.
void SavePoint(engine::Store& store);
void SavePoint();  // on the engine's store

}  // namespace GameStats
