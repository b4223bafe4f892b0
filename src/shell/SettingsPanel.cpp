/*
 * Turns button presses into changes of the saved settings and shows the result. A SettingsControl
 * finds its SettingsPanel and passes its action string to Act, which changes one setting through
 * PlayerSettings and then calls ShowValues. The panel keeps no copy of the settings: the texts are
 * rebuilt from the store and the detected language, so they follow what was saved.
 */
#include "shell/SettingsPanel.h"

#include <cmath>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Store.h"
#include "engine/World.h"
#include "localization/Localization.h"
#include "state/PlayerSettings.h"
#include "state/SoundPlayer.h"

namespace shell {
namespace {

namespace Settings = GameStats::PlayerSettings;
using engine::SoundGroup;

// Looks the name up in the menu labels of the current language; a missing label gives the
// fallback, so the text is never left blank for want of an entry.
std::string Label(const engine::Services& engine, const char* name, const char* fallback) {
    const auto& labels = GameStats::Localization::Of(engine).menu;
    const auto it = labels.find(name);
    return it == labels.end() ? fallback : it->second;
}

// An unset text reference is skipped, so a panel may leave out some of its values.
void Set(engine::TextMesh* mesh, const std::string& text) {
    if (mesh) {
        mesh->text = text;
    }
}

constexpr int kSampleBuzzMs = 80;

// Rounds to the nearest whole percent: 0.666 shows as "67%", where a plain cast to int would give
// 66.
std::string Percent(float volume) {
    return std::to_string(int(std::lround(volume * 100))) + "%";
}

}  // namespace

void SettingsPanel::Start() {
    ShowValues();
}

void SettingsPanel::Act(const std::string& action) {
    // Played before the action is looked at, so an unknown action clicks too.
    GameStats::SoundPlayer::PlaySound(engine(), "Button");
    engine::Services& services = engine();
    if (action == "Open" || action == "Close") {
        Show(action == "Open");
    } else if (action == "MusicDown" || action == "MusicUp") {
        Settings::StepGroupVolume(services, SoundGroup::Music, action == "MusicUp" ? 1 : -1);
    } else if (action == "EffectsDown" || action == "EffectsUp") {
        Settings::StepGroupVolume(services, SoundGroup::Effects, action == "EffectsUp" ? 1 : -1);
    } else if (action == "VoicesDown" || action == "VoicesUp") {
        Settings::StepGroupVolume(services, SoundGroup::Voices, action == "VoicesUp" ? 1 : -1);
    } else if (action == "Vibration") {
        Settings::SetVibration(services.store(), !Settings::Vibration(services.store()));
        // The buzz that was just turned on, so the player feels what it is.
        Settings::Buzz(services, kSampleBuzzMs);
    } else if (action == "Motion") {
        Settings::SetReducedMotion(services.store(), !Settings::ReducedMotion(services.store()));
    } else if (action == "Language") {
        // The switch has two positions: Russian goes to English, and whatever else was detected
        // goes to Russian.
        const bool russian =
            GameStats::IsRussianLanguage(GameStats::Localization::DetectLanguage(services));
        Settings::ChooseLanguage(services, russian ? "English" : "Russian");
        // Every picture and text of the scene takes its language when the scene is made.
        services.world().LoadScene(services.world().activeScene().name);
    } else {
        services.log().Error("SettingsPanel: no action \"" + action + "\"");
    }
    ShowValues();
}

// Switches child 0 only. The holder with this component stays active, so a later "Open" can still
// find it; a holder without children is left alone.
void SettingsPanel::Show(bool shown) {
    if (gameObject().childCount() > 0) {
        gameObject().child(0).SetActive(shown);
    }
}

void SettingsPanel::ShowValues() {
    const engine::Store& store = engine().store();
    Set(musicValue.get(), Percent(Settings::GroupVolume(store, SoundGroup::Music)));
    Set(effectsValue.get(), Percent(Settings::GroupVolume(store, SoundGroup::Effects)));
    Set(voicesValue.get(), Percent(Settings::GroupVolume(store, SoundGroup::Voices)));
    const auto onOff = [this](bool on) {
        return on ? Label(engine(), "SettingsOn", "On") : Label(engine(), "SettingsOff", "Off");
    };
    Set(vibrationValue.get(), onOff(Settings::Vibration(store)));
    Set(motionValue.get(), onOff(Settings::ReducedMotion(store)));
    // Each language by its own name, so that a player who cannot read one still finds theirs.
    const bool russian =
        GameStats::IsRussianLanguage(GameStats::Localization::DetectLanguage(engine()));
    Set(languageValue.get(), russian ? "Русский" : "English");
}

void SettingsControl::OnPointerDown() {
    // The search starts at the parent, and the first panel found takes the action alone; the
    // return keeps the fallback below from doing it a second time.
    for (engine::GameObject* o = gameObject().parent(); o; o = o->parent()) {
        if (auto* panel = o->GetComponent<SettingsPanel>()) {
            panel->Act(action);
            return;
        }
    }
    // The opening button lives outside the panel, in the menu's bar or on the pause panel.
    if (engine::GameObject* holder = engine().world().Find("Settings")) {
        if (auto* panel = holder->GetComponent<SettingsPanel>()) {
            panel->Act(action);
        }
    }
}

}  // namespace shell
