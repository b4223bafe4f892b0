#include "shell/SavedVolume.h"

#include <string>

#include "engine/Engine.h"
#include "state/Stats.h"

namespace shell {

float ApplySavedVolume(engine::Engine& engine) {
    auto& store = engine.store();
    float volume = store.GetFloat(GameStats::Keys::Volume, 1.0f);
    if (volume != 0.0f && volume != 1.0f) {
        engine.log().Warning("Saved \"Volume\" " + std::to_string(volume) +
                             " is neither 0 nor 1; sound is switched on");
        volume = 1.0f;
        store.SetFloat(GameStats::Keys::Volume, volume);
    }
    engine.audio().SetListenerVolume(volume);
    return volume;
}

}  // namespace shell
