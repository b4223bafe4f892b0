/*
 * Reads the player's choices from the store on demand, keeping no copy. Volumes and language also
 * have a live side: changing one updates the store and the running engine together, and Apply
 * replays the stored values into an engine at start. Vibration and reduced motion live in the
 * store alone. Reading never writes back, so an out-of-range saved volume is corrected only in the
 * value returned.
 */
#include "state/PlayerSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Services.h"
#include "engine/Store.h"
#include "localization/Localization.h"
#include "state/Stats.h"

namespace GameStats::PlayerSettings {
namespace {

const char* KeyOf(engine::SoundGroup group) {
    switch (group) {
        case engine::SoundGroup::Music:
            return Keys::MusicVolume;
        case engine::SoundGroup::Voices:
            return Keys::VoicesVolume;
        case engine::SoundGroup::Effects:
            break;
    }
    // Effects leaves the switch to land here, and so would a value outside the enum.
    return Keys::EffectsVolume;
}

constexpr engine::SoundGroup kGroups[] = {engine::SoundGroup::Effects, engine::SoundGroup::Music,
                                          engine::SoundGroup::Voices};

// The store holds ints: 1 Russian, 2 English, anything else the system's language.
constexpr int kRussian = 1;
constexpr int kEnglish = 2;

}  // namespace

float GroupVolume(const engine::Store& store, engine::SoundGroup group) {
    const float volume = store.GetFloat(KeyOf(group), 1.0f);
    // The finite test is needed because std::clamp passes NaN through. NaN and the infinities
    // become 1, while a saved 1.7 becomes 1 and -0.2 becomes 0.
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

float StepGroupVolume(engine::Services& services, engine::SoundGroup group, int steps) {
    const float now = GroupVolume(services.store(), group);
    // Whole steps, so that ten presses down from any saved value reach silence exactly.
    const int step = std::clamp(int(std::lround(now * kVolumeSteps)) + steps, 0, kVolumeSteps);
    // A saved 0.75 with steps = -1: 7.5 rounds to 8, one less is 7, and 0.7 is stored.
    const float volume = float(step) / kVolumeSteps;
    services.store().SetFloat(KeyOf(group), volume);
    services.audio().SetGroupVolume(group, volume);
    return volume;
}

bool Vibration(const engine::Store& store) {
    return store.GetInt(Keys::Vibration, 1) != 0;
}

void SetVibration(engine::Store& store, bool on) {
    store.SetInt(Keys::Vibration, on ? 1 : 0);
}

void Buzz(engine::Services& services, int milliseconds) {
    if (Vibration(services.store())) {
        services.platform().Vibrate(milliseconds, services.log());
    }
}

bool ReducedMotion(const engine::Store& store) {
    return store.GetInt(Keys::ReducedMotion) != 0;
}

void SetReducedMotion(engine::Store& store, bool on) {
    store.SetInt(Keys::ReducedMotion, on ? 1 : 0);
}

std::string_view ChosenLanguage(const engine::Store& store) {
    switch (store.GetInt(Keys::Language)) {
        case kRussian:
            return "Russian";
        case kEnglish:
            return "English";
        default:
            return "";
    }
}

// Whatever is not recognised as Russian is saved as English, so this cannot return the player to
// the system's language. A failed load is only reported: the choice stays saved and the override
// stays set.
void ChooseLanguage(engine::Services& services, std::string_view language) {
    const bool russian = IsRussianLanguage(std::string(language));
    services.store().SetInt(Keys::Language, russian ? kRussian : kEnglish);
    services.platform().SetLanguageOverride(russian ? "Russian" : "English");
    if (const auto error = Localization::LoadLanguage(services)) {
        ReportLocalizationError(*error, services);
    }
}

// With no language chosen, the platform's override is left untouched.
void Apply(engine::Services& services) {
    for (const engine::SoundGroup group : kGroups) {
        services.audio().SetGroupVolume(group, GroupVolume(services.store(), group));
    }
    if (const std::string_view language = ChosenLanguage(services.store()); !language.empty()) {
        services.platform().SetLanguageOverride(std::string(language));
    }
}

}  // namespace GameStats::PlayerSettings
