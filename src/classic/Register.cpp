/*
 * Binds the device game's components to the engine's registry, with the fields and methods that
 * are reached by name. Register is the entry point and passes the registry to one helper for each
 * group. Each Add opens a chain in which Field ties a string to a data member and Message ties a
 * shared constant to a method. Strings and members are separate, so renaming a member in the code
 * does not change the name it is registered under.
 */
#include "classic/Register.h"

#include "classic/ChuteRoll.h"
#include "classic/ClassicBomb.h"
#include "classic/ClassicEgg.h"
#include "classic/ClassicMusic.h"
#include "classic/ClassicWolf.h"
#include "classic/ClueBonusEgg.h"
#include "classic/Fouls.h"
#include "classic/GameOverWatch.h"
#include "classic/Generator.h"
#include "classic/GeneratorTest.h"
#include "classic/HealthBonusEgg.h"
#include "classic/Messages.h"
#include "classic/Pause.h"
#include "classic/Rabbit.h"
#include "classic/ReadyLabel.h"
#include "classic/ScoresText.h"
#include "classic/StartPanelGate.h"
#include "classic/StepTick.h"
#include "classic/WolfsPharses.h"
#include "engine/Registry.h"
#include "shell/DialogAnswers.h"

namespace classic {
namespace {

// Both launchers share their fields and operations.
template <class Launcher>
void RegisterLauncher(engine::Registry& registry, const char* name) {
    using engine::ObjectRef;
    // Launcher is a template parameter, so each chained call with explicit arguments needs the
    // word template to parse. The members are inherited, so &Launcher::rabbit has the type of a
    // pointer to a base-class member; each Field names its value type outright.
    registry.Add<Launcher>(name)
        .template Field<ObjectRef>("rabbit", &Launcher::rabbit)
        .template Field<std::vector<ObjectRef>>("eggs", &Launcher::eggs)
        .template Field<std::vector<engine::AnimationClipRef>>("clips", &Launcher::clips)
        .template Field<std::vector<engine::Ref<engine::Animation>>>("anims", &Launcher::anims)
        .template Field<float>("time", &Launcher::time)
        .template Field<float>("delay", &Launcher::delay)
        .template Field<engine::Ref<engine::SpriteRenderer>>("rect", &Launcher::rect)
        .template Field<float>("delta", &Launcher::delta)
        .template Field<int>("rabbitScores", &Launcher::rabbitScores)
        .Message(LauncherMessages::KillEgg, &Launcher::KillEgg);
}

void RegisterItems(engine::Registry& registry) {
    // The heart's delayed KillMe is requested through the same constant that is bound here. Awake
    // assigns all four fields afresh, so a value set through these bindings earlier lasts only
    // until then.
    registry.Add<HealthBonusEgg>("HealthBonusEgg")
        .Field("brokenEgg", &HealthBonusEgg::brokenEgg)
        .Field("egg", &HealthBonusEgg::egg)
        .Field("anim", &HealthBonusEgg::anim)
        .Field("f", &HealthBonusEgg::f)
        .Message(ItemMessages::Awake, &HealthBonusEgg::Awake)
        .Message(ItemMessages::KillMe, &HealthBonusEgg::KillMe);
    registry.Add<ClueBonusEgg>("ClueBonusEgg")
        .Field("brokenEgg", &ClueBonusEgg::brokenEgg)
        .Field("egg", &ClueBonusEgg::egg)
        .Field("anim", &ClueBonusEgg::anim)
        .Message(ItemMessages::Awake, &ClueBonusEgg::Awake)
        .Message(ItemMessages::KillMe, &ClueBonusEgg::KillMe)
        .Message(ItemMessages::TimeScaleDown, &ClueBonusEgg::TimeScaleDown)
        .Message(ItemMessages::TimeScaleUp, &ClueBonusEgg::TimeScaleUp);
    registry.Add<ClassicEgg>("ClassicEgg")
        .Field("egg", &ClassicEgg::egg)
        .Field("brokenEgg", &ClassicEgg::brokenEgg)
        .Field("anim", &ClassicEgg::anim)
        .Field("brokenSeconds", &ClassicEgg::brokenSeconds)
        .Message(ItemMessages::Awake, &ClassicEgg::Awake)
        .Message(ItemMessages::KillMe, &ClassicEgg::KillMe);
    registry.Add<ClassicBomb>("ClassicBomb")
        .Field("bomb", &ClassicBomb::bomb)
        .Field("blast", &ClassicBomb::blast)
        .Field("anim", &ClassicBomb::anim)
        .Field("blastSeconds", &ClassicBomb::blastSeconds)
        .Message(ItemMessages::Awake, &ClassicBomb::Awake)
        .Message(ItemMessages::KillMe, &ClassicBomb::KillMe);
    // Registered by name alone, with no field or message bound.
    registry.Add<ChuteRoll>("ChuteRoll");
    registry.Add<StepTick>("StepTick");
}

void RegisterDevice(engine::Registry& registry) {
    // The two private members stay unbound and start from their initializers; -1 matches no frame,
    // so OnNo is not held back before a question has opened. OnYes and OnNo use the shell's dialog
    // constants, so a button can answer without knowing Pause.
    registry.Add<Pause>("Pause")
        .Field("device", &Pause::device)
        .Field("ruTexture", &Pause::ruTexture)
        .Field("enTexture", &Pause::enTexture)
        .Field("gameSpeed", &Pause::gameSpeed)
        .Field("gameSpeed2", &Pause::gameSpeed2)
        .Field("music", &Pause::music)
        .Message(PauseMessages::OnPointerDown, &Pause::OnPointerDown)
        .Message(shell::DialogAnswers::OnYes, &Pause::OnYes)
        .Message(shell::DialogAnswers::OnNo, &Pause::OnNo);
    // The starting f matters. With one miss on entry, the default 3 drops to 1 at once and shows
    // icons 0 and 1, while a bound 0 would make icon 2 blink first.
    registry.Add<Fouls>("Fouls").Field("t", &Fouls::t).Field("f", &Fouls::f);
    registry.Add<ClassicWolf>("ClassicWolf")
        .Field("poses", &ClassicWolf::poses)
        .Field("controls", &ClassicWolf::controls)
        .Field("basketPoints", &ClassicWolf::basketPoints)
        .Field("basket", &ClassicWolf::basket)
        .Field("backdrop", &ClassicWolf::backdrop)
        .Field("screenCentre", &ClassicWolf::screenCentre);
    registry.Add<ClassicMusic>("ClassicMusic");
    registry.Add<StartPanelGate>("StartPanelGate").Field("panel", &StartPanelGate::panel);
    // Update tests both references, so one left unset skips its own step and the rest of the
    // ending still runs.
    registry.Add<GameOverWatch>("GameOverWatch")
        .Field("gameOver", &GameOverWatch::gameOver)
        .Field("launcher", &GameOverWatch::launcher);
    registry.Add<ScoresText>("ScoresText");
    registry.Add<ReadyLabel>("ReadyLabel");
}

void RegisterLines(engine::Registry& registry) {
    // The registered string keeps the spelling of the class, and a lookup by name has to match it.
    registry.Add<WolfsPharses>("WolfsPharses")
        .Field("phrasesAsset", &WolfsPharses::phrasesAsset)
        .Field("phrasesAssetEN", &WolfsPharses::phrasesAssetEN)
        .Field("balloon", &WolfsPharses::balloon)
        .Field("currentScores", &WolfsPharses::currentScores);
    // Start overwrites the two balloon references, anim and scores, so of these fields only
    // textDelay and time keep a value set before it.
    registry.Add<Rabbit>("Rabbit")
        .Field("textDelay", &Rabbit::textDelay)
        .Field("rabbitsReplica", &Rabbit::rabbitsReplica)
        .Field("rabbitsBaloon", &Rabbit::rabbitsBaloon)
        .Field("anim", &Rabbit::anim)
        .Field("time", &Rabbit::time)
        .Field("scores", &Rabbit::scores);
}

}  // namespace

// A new component has to be added to one of these helpers to be registered. Both launchers go
// through the one template, so a field added there is bound for the two alike.
void Register(engine::Registry& registry) {
    RegisterLauncher<Generator>(registry, "Generator");
    RegisterLauncher<GeneratorTest>(registry, "GeneratorTest");
    RegisterItems(registry);
    RegisterDevice(registry);
    RegisterLines(registry);
}

}  // namespace classic
