#include "shell/SoundButton.h"

#include "engine/Engine.h"
#include "shell/SavedVolume.h"
#include "shell/SoundPlayer.h"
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
    ShowMark(soundSwitcherOn, ApplySavedVolume(engine()) == 1.0f);
}

void SoundButton::OnPointerDown() {
    GameStats::SoundPlayer::PlaySound("TurnOn");
    auto& store = engine().store();
    store.SetFloat(GameStats::Keys::Volume, 1.0f - store.GetFloat(GameStats::Keys::Volume, 1.0f));
    const float volume = store.GetFloat(GameStats::Keys::Volume, 0.0f);
    ShowMark(soundSwitcherOn, volume == 1.0f);
    engine().audio().SetListenerVolume(volume);
}

}  // namespace shell
