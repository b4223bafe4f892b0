/*
 * Keeps the saved volume, the listener and the mark in step. Awake first brings the store to 0 or
 * 1, which the flip in OnPointerDown depends on.
 */
#include "shell/SoundButton.h"

#include <string>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Store.h"
#include "shell/SavedVolume.h"
#include "state/SoundPlayer.h"
#include "state/Stats.h"

namespace shell {
namespace {

void ShowMark(const engine::ObjectRef& mark, bool on) {
    if (mark) {
        mark->SetActive(on);
    }
}

}  // namespace

void SoundButton::Awake() {
    auto& store = engine().store();
    const float saved = store.GetFloat(GameStats::Keys::Volume, 1.0f);
    const float volume = SavedVolume(store);
    // An absent key reads as 1 on both sides, so it is neither reported nor written.
    if (saved != volume) {
        engine().log().Warning("Saved \"Volume\" " + std::to_string(saved) +
                               " is neither 0 nor 1; sound is switched on");
        store.SetFloat(GameStats::Keys::Volume, volume);
    }
    engine().audio().SetListenerVolume(volume);
    ShowMark(soundSwitcherOn, volume == 1.0f);
}

void SoundButton::OnPointerDown() {
    GameStats::SoundPlayer::PlaySound(engine(), "TurnOn");
    auto& store = engine().store();
    // 1 becomes 0 and 0 becomes 1; with nothing saved, the first press switches the sound off.
    store.SetFloat(GameStats::Keys::Volume, 1.0f - store.GetFloat(GameStats::Keys::Volume, 1.0f));
    const float volume = store.GetFloat(GameStats::Keys::Volume, 0.0f);
    ShowMark(soundSwitcherOn, volume == 1.0f);
    engine().audio().SetListenerVolume(volume);
}

}  // namespace shell
