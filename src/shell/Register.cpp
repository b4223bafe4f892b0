/*
 * Ties component classes to string names in the engine's registry. Add opens an entry, Field links
 * a name to the member it stands for, and Message links a message to the method that handles it.
 * The compiler checks the member pointers but not the spelling of the names, so renaming a member
 * leaves its string as it was, and changing a string means changing whatever refers to it.
 */
#include "shell/Register.h"

#include "engine/Registry.h"
#include "shell/AskToQuit.h"
#include "shell/ClassicEntry.h"
#include "shell/Conrols.h"
#include "shell/DayRunButton.h"
#include "shell/DialogAnswers.h"
#include "shell/GameA.h"
#include "shell/GameB.h"
#include "shell/No.h"
#include "shell/Notif.h"
#include "shell/OK.h"
#include "shell/OtherGameLink.h"
#include "shell/PanelSwitch.h"
#include "shell/QP.h"
#include "shell/Quit.h"
#include "shell/SettingsPanel.h"
#include "shell/ShareButton.h"
#include "shell/SoundButton.h"
#include "shell/StoreOnly.h"
#include "shell/ThemeMusic.h"
#include "shell/WatchButton.h"
#include "shell/Yes.h"
#include "shell/vote.h"

namespace shell {

void Register(engine::Registry& registry) {
    registry.Add<Yes>("Yes");
    registry.Add<No>("No");
    // The Yes button sends "OnYes" to its parent; this entry turns that message into a call of
    // Quit::OnYes, and "OnNo" into Quit::OnNo.
    registry.Add<Quit>("Quit")
        .Field("dialogGround", &Quit::dialogGround)
        .Field("coinMsg", &Quit::coinMsg)
        .Field("crosspromoPanel", &Quit::crosspromoPanel)
        .Message(DialogAnswers::OnYes, &Quit::OnYes)
        .Message(DialogAnswers::OnNo, &Quit::OnNo);
    registry.Add<AskToQuit>("AskToQuit").Field("quit", &AskToQuit::quit);
    registry.Add<QP>("QP");
    registry.Add<StoreOnly>("StoreOnly");
    registry.Add<OtherGameLink>("OtherGameLink");
    registry.Add<vote>("vote");
    registry.Add<Notif>("Notif");
    registry.Add<SoundButton>("SoundButton")
        .Field("soundSwitcherOn", &SoundButton::soundSwitcherOn);
    // Tuning values and references are registered, while the running state (current level, resume
    // position, idle time) stays private to the class.
    registry.Add<ThemeMusic>("ThemeMusic")
        .Field("volume", &ThemeMusic::volume)
        .Field("duckedVolume", &ThemeMusic::duckedVolume)
        .Field("hushWhileShown", &ThemeMusic::hushWhileShown)
        .Field("duckUnder", &ThemeMusic::duckUnder)
        .Field("idleSeconds", &ThemeMusic::idleSeconds);
    registry.Add<GameA>("GameA")
        .Field<float>("gameSpeed", &GameA::gameSpeed)
        .Field<bool>("showsMode", &GameA::showsMode)
        .Message(DialogAnswers::OnYes, &GameA::OnYes)
        .Message(DialogAnswers::OnNo, &GameA::OnNo);
    registry.Add<GameB>("GameB")
        .Field<float>("gameSpeed", &GameB::gameSpeed)
        .Field<bool>("showsMode", &GameB::showsMode)
        .Message(DialogAnswers::OnYes, &GameB::OnYes)
        .Message(DialogAnswers::OnNo, &GameB::OnNo);
    registry.Add<Conrols>("Conrols")
        .Field("pressed", &Conrols::pressed)
        .Field("released", &Conrols::released);
    registry.Add<OK>("OK").Field("isPressed", &OK::isPressed);
    registry.Add<PanelSwitch>("PanelSwitch")
        .Field("panel", &PanelSwitch::panel)
        .Field("show", &PanelSwitch::show)
        .Field("clickSound", &PanelSwitch::clickSound);
    registry.Add<SettingsPanel>("SettingsPanel")
        .Field("musicValue", &SettingsPanel::musicValue)
        .Field("effectsValue", &SettingsPanel::effectsValue)
        .Field("voicesValue", &SettingsPanel::voicesValue)
        .Field("vibrationValue", &SettingsPanel::vibrationValue)
        .Field("motionValue", &SettingsPanel::motionValue)
        .Field("languageValue", &SettingsPanel::languageValue);
    // Declared in SettingsPanel.h, so it has no include of its own. The string set here must match
    // one that SettingsPanel::Act compares with, letter case included; another is only logged as
    // an error.
    registry.Add<SettingsControl>("SettingsControl").Field("action", &SettingsControl::action);
    registry.Add<ClassicEntry>("ClassicEntry").Field("loadingScreen", &ClassicEntry::loadingScreen);
    registry.Add<DayRunButton>("DayRunButton")
        .Field("loadingScreen", &DayRunButton::loadingScreen)
        .Field("caption", &DayRunButton::caption);
    // WatchButton tests for "best" exactly and looks up the last run for other values.
    registry.Add<WatchButton>("WatchButton").Field("run", &WatchButton::run);
    registry.Add<ShareButton>("ShareButton")
        .Field("note", &ShareButton::note)
        .Field("noteSeconds", &ShareButton::noteSeconds);
}

}  // namespace shell
