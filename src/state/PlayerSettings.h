#pragma once

#include <string_view>

#include "engine/Audio.h"

namespace engine {
class Services;
class Store;
}  // namespace engine

namespace GameStats {

// The settings panel's choices, kept in the store: a volume for each sound group under the
// sound switch ("Volume" stays the switch that silences all), vibration, reduced motion, and a
// language chosen in the game over the system's.
namespace PlayerSettings {

inline constexpr int kVolumeSteps = 10;  // the panel moves a volume in tenths

// 0..1 (1 when absent); whatever the file says.
float GroupVolume(const engine::Store& store, engine::SoundGroup group);
// Moves the group's volume by whole steps, held to 0..1, saves and applies it; the new volume.
float StepGroupVolume(engine::Services& services, engine::SoundGroup group, int steps);

// A buzz in the player's hands on a miss, a caught hazard and a new level; on when absent.
bool Vibration(const engine::Store& store);
void SetVibration(engine::Store& store, bool on);
// Buzzes for `milliseconds` unless vibration is off.
void Buzz(engine::Services& services, int milliseconds);

// No screen flash and no springing score: for players whom motion bothers.
bool ReducedMotion(const engine::Store& store);
void SetReducedMotion(engine::Store& store, bool on);

// "Russian", "English", or empty to follow the system.
std::string_view ChosenLanguage(const engine::Store& store);
// Saves the choice and makes it the game's language; the caller reloads the scene.
void ChooseLanguage(engine::Services& services, std::string_view language);

// At start-up, before any scene makes a sound: the group volumes and the chosen language.
void Apply(engine::Services& services);

}  // namespace PlayerSettings
}  // namespace GameStats
