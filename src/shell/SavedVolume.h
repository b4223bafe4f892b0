#pragma once

namespace engine {
class Services;
class Store;
}  // namespace engine

namespace shell {

// The saved "Volume" as the sound switch takes it: 0 (off) or 1 (on, also when absent). Any
// other value would leave the switch stuck between the two and reads as on.
float SavedVolume(const engine::Store& store);

// At start-up, before any scene makes a sound: the listener takes the saved volume, also in a
// run the splash resumes straight into its level. The store is left as it is.
void ApplySavedVolume(engine::Services& engine);

}  // namespace shell
