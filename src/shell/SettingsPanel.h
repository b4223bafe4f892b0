#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Render.h"

namespace shell {

// The settings panel of the menu and of the pause panel: a volume for music, effects and
// voices, vibration, reduced motion and the language, each saved at once (state/PlayerSettings.h).
// It sits on an always-active holder whose child 0 is the panel; the panel's buttons carry a
// SettingsControl naming what they do. A new language reloads the scene, which keeps the run.
class SettingsPanel : public engine::Component {
public:
    engine::Ref<engine::TextMesh> musicValue;
    engine::Ref<engine::TextMesh> effectsValue;
    engine::Ref<engine::TextMesh> voicesValue;
    engine::Ref<engine::TextMesh> vibrationValue;
    engine::Ref<engine::TextMesh> motionValue;
    engine::Ref<engine::TextMesh> languageValue;

    void Start() override;
    // "Open", "Close", "MusicDown", "MusicUp", "EffectsDown", "EffectsUp", "VoicesDown",
    // "VoicesUp", "Vibration", "Motion", "Language"; anything else is logged.
    void Act(const std::string& action);

private:
    void Show(bool shown);
    void ShowValues();
};

// A button of the settings panel: a press does its `action` on the nearest SettingsPanel up
// its parents, or on the one of the scene's "Settings".
class SettingsControl : public engine::Component {
public:
    std::string action;

    void OnPointerDown() override;
};

}  // namespace shell
