/*
 * Binds the field's components to the names they are registered under, together with the members
 * that can be set and the methods that can be called by name. Register is the entry point and
 * hands the longer bindings to helpers. The strings are separate from the C++ identifiers, so
 * renaming a member does not rename its binding.
 */
#include "field/Register.h"

#include "engine/Registry.h"
#include "field/BombAndLightning.h"
#include "field/CatchFeedback.h"
#include "field/Egg.h"
#include "field/EndingCelebration.h"
#include "field/MainScript.h"
#include "field/Messages.h"
#include "field/MissTally.h"
#include "field/RecordWatch.h"
#include "field/SaveNote.h"
#include "field/advOnLose.h"

namespace field {
namespace {

// Binds the references and lists MainScript groups as scene data; its pool and run state are left
// out because the script fills them itself. A new delayed call needs a Message entry here as well
// as its constant. SlowDown has none because Picked calls it directly, while SpeedUp runs later
// through Invoke.
void RegisterMainScript(engine::Registry& registry) {
    registry.Add<MainScript>("MainScript")
        .Field("wolfs", &MainScript::wolfs)
        .Field("eggs", &MainScript::eggs)
        .Field("eggsCount", &MainScript::eggsCount)
        .Field("clips", &MainScript::clips)
        .Field("wolfBomb", &MainScript::wolfBomb)
        .Field("wolfLightning", &MainScript::wolfLightning)
        .Field("glue", &MainScript::glue)
        .Field("dialog", &MainScript::dialog)
        .Field("dialogText", &MainScript::dialogText)
        .Field("pause", &MainScript::pause)
        .Field("whatToDo", &MainScript::whatToDo)
        .Field("adv", &MainScript::adv)
        .Field("advOnLose", &MainScript::advOnLose)
        .Field("rewardPropositionScreen", &MainScript::rewardPropositionScreen)
        .Message(MainScriptMessages::Picked, &MainScript::Picked)
        .Message(MainScriptMessages::Fallen, &MainScript::Fallen)
        .Message(MainScriptMessages::StartFalling, &MainScript::StartFalling)
        .Message(MainScriptMessages::SpeedUp, &MainScript::SpeedUp)
        .Message(MainScriptMessages::Lightning2, &MainScript::Lightning2)
        .Message(MainScriptMessages::Lightning3, &MainScript::Lightning3);
}

// Pairs each kind with its text by name and not by number, so reordering ItemKind leaves the pairs
// right. A new kind needs a pair here to have a name.
engine::EnumCodec<GameStats::ItemKind> ItemKindNames() {
    using GameStats::ItemKind;
    return {{{"Egg", ItemKind::Egg},
             {"Bomb", ItemKind::Bomb},
             {"Lightning", ItemKind::Lightning},
             {"Glue", ItemKind::Glue},
             {"Heart", ItemKind::Heart}}};
}

// Egg and BombAndLightning expose members of the same names, so one template binds both. Renaming
// one of these members in just one of the two classes stops the build here.
template <class Item>
void RegisterItem(engine::Registry& registry, const char* name) {
    registry.Add<Item>(name)
        .EnumField("kind", &Item::kind, ItemKindNames())
        .Field("egg", &Item::egg)
        .Field("brokenEgg", &Item::brokenEgg)
        .Field("isFouled", &Item::isFouled)
        .Message(ItemMessages::Disable, &Item::Disable);
}

}  // namespace

void Register(engine::Registry& registry) {
    RegisterMainScript(registry);
    RegisterItem<Egg>(registry, "Egg");
    RegisterItem<BombAndLightning>(registry, "BombAndLightning");
    registry.Add<SaveNote>("SaveNote")
        .Field("plaque", &SaveNote::plaque)
        .Field("keptPlaque", &SaveNote::keptPlaque)
        .Field("notKeptPlaque", &SaveNote::notKeptPlaque);
    // The component type has the same name as MainScript's advOnLose field, which is an object
    // reference and not this type.
    registry.Add<advOnLose>("advOnLose").Field("loadingScreen", &advOnLose::loadingScreen);
    // Has no fields to bind: it finds its sockets and marks among its own child objects.
    registry.Add<MissTally>("MissTally");
    registry.Add<EndingCelebration>("EndingCelebration")
        .Field("panel", &EndingCelebration::panel)
        .Field("runTime", &EndingCelebration::runTime)
        .Field("misses", &EndingCelebration::misses)
        .Field("best", &EndingCelebration::best)
        .Field("rabbit", &EndingCelebration::rabbit)
        .Field("freedRabbit", &EndingCelebration::freedRabbit);
    // Binds the same two message constants as MainScript, so changing an argument type there means
    // changing the methods of both classes. The scores field is bound here, whereas MainScript's
    // member of that name is not.
    registry.Add<CatchFeedback>("CatchFeedback")
        .Field("bursts", &CatchFeedback::bursts)
        .Field("scores", &CatchFeedback::scores)
        .Field("scoreEcho", &CatchFeedback::scoreEcho)
        .Field("missFlash", &CatchFeedback::missFlash)
        .Message(MainScriptMessages::Picked, &CatchFeedback::Picked)
        .Message(MainScriptMessages::Fallen, &CatchFeedback::Fallen);
    // Each of these references may stay unset; RecordWatch tests them before use and leaves out
    // that part.
    registry.Add<RecordWatch>("RecordWatch")
        .Field("banner", &RecordWatch::banner)
        .Field("losePanel", &RecordWatch::losePanel)
        .Field("loseBadge", &RecordWatch::loseBadge);
}

}  // namespace field
