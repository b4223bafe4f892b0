#pragma once

#include <string>

namespace engine {
class Engine;
class Services;
class Store;
}  // namespace engine

namespace GameStats {

// The record of the current run, shared by every scene for the life of its engine: one per
// engine (a slot of Services::state), reached with Stats::Of.
struct Stats {
    bool isGameModeA = false;
    bool isControlsOn = true;
    float gameSpeed = 1.0f;  // the classic mode's speed (mirrors the time scale)
    int scores = 0;
    int fouls = 0;
    bool isPaused = false;
    std::string wolfPose = "RD";
    int dayRun = 0;  // the day of a run of the day (days since 1970), else 0

    static Stats& Of(const engine::Services& engine);
    static Stats& Of(engine::Engine& engine);

    // Score and misses 0, speed and time scale 1, controls on, a normal run.
    static void Zero(const engine::Services& engine);
    // Back to the values of a fresh process (the web page's Exit starts the next run here).
    void ResetForNewProcess() { *this = Stats{}; }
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
// The field run's playing time in seconds so far, for the ending's panel.
inline constexpr const char* RunSeconds = "RunSeconds";
// The settings panel's choices (state/PlayerSettings.h).
inline constexpr const char* MusicVolume = "MusicVolume";
inline constexpr const char* EffectsVolume = "EffectsVolume";
inline constexpr const char* VoicesVolume = "VoicesVolume";
inline constexpr const char* ReducedMotion = "ReducedMotion";
inline constexpr const char* Language = "Language";
inline constexpr const char* Vibration = "Vibration";
}  // namespace Keys

// The egg field's save point: "Scores", "Fouls" and "GameMode" from the stats, in one commit.
void SavePoint(const Stats& stats, engine::Store& store);
void SavePoint(const engine::Services& engine);  // the engine's run, on its store

}  // namespace GameStats
