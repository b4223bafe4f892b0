/*
 * Fills a registry the way the game does and checks a hand-written table of type, method and
 * argument kind against it. Method names come from the constants that callers use, while type
 * names are plain strings, so a misspelt or unregistered type shows up only when the test runs. A
 * new answerer is covered only once it has a row here.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ads/Messages.h"
#include "app/GameComponents.h"
#include "classic/Messages.h"
#include "engine/Registry.h"
#include "field/Messages.h"
#include "shell/DialogAnswers.h"

namespace {

using Arg = engine::Method::Arg;

// The names the game calls by name (SendMessage, Invoke, a button bound in code) are
// constants, so a misspelt one does not build; what the build cannot see is whether every type
// meant to answer a name registers it, with the argument its callers pass.
TEST(MessageNames, EveryCalledNameIsRegisteredOnEachAnswerer) {
    namespace fm = field::MainScriptMessages;
    namespace fi = field::ItemMessages;
    namespace ci = classic::ItemMessages;
    namespace dialog = shell::DialogAnswers;
    // One expected registration: the component type's registered name, the method it must answer
    // to, and the kind of argument that method must declare.
    struct Case {
        const char* type;
        std::string_view method;
        Arg arg;
    };
    // A name answered by several types needs a row for each: Picked and Fallen appear under both
    // MainScript and CatchFeedback. Those two and KillEgg pass an object; the other rows pass
    // nothing.
    const Case cases[] = {
        {"MainScript", fm::Picked.name, Arg::Object},
        {"MainScript", fm::Fallen.name, Arg::Object},
        {"CatchFeedback", fm::Picked.name, Arg::Object},
        {"CatchFeedback", fm::Fallen.name, Arg::Object},
        {"MainScript", fm::StartFalling.name, Arg::None},
        {"MainScript", fm::SpeedUp.name, Arg::None},
        {"MainScript", fm::Lightning2.name, Arg::None},
        {"MainScript", fm::Lightning3.name, Arg::None},
        {"Egg", fi::Disable.name, Arg::None},
        {"BombAndLightning", fi::Disable.name, Arg::None},
        {"ClassicEgg", ci::Awake.name, Arg::None},
        {"ClassicBomb", ci::Awake.name, Arg::None},
        {"HealthBonusEgg", ci::Awake.name, Arg::None},
        {"ClueBonusEgg", ci::Awake.name, Arg::None},
        {"ClassicEgg", ci::KillMe.name, Arg::None},
        {"ClassicBomb", ci::KillMe.name, Arg::None},
        {"HealthBonusEgg", ci::KillMe.name, Arg::None},
        {"ClueBonusEgg", ci::KillMe.name, Arg::None},
        {"ClueBonusEgg", ci::TimeScaleDown.name, Arg::None},
        {"ClueBonusEgg", ci::TimeScaleUp.name, Arg::None},
        {"Generator", classic::LauncherMessages::KillEgg.name, Arg::Object},
        {"GeneratorTest", classic::LauncherMessages::KillEgg.name, Arg::Object},
        {"Pause", classic::PauseMessages::OnPointerDown.name, Arg::None},
        {"Pause", dialog::OnYes.name, Arg::None},
        {"Pause", dialog::OnNo.name, Arg::None},
        {"Quit", dialog::OnYes.name, Arg::None},
        {"Quit", dialog::OnNo.name, Arg::None},
        {"GameA", dialog::OnYes.name, Arg::None},
        {"GameA", dialog::OnNo.name, Arg::None},
        {"GameB", dialog::OnYes.name, Arg::None},
        {"GameB", dialog::OnNo.name, Arg::None},
        {"AdService", ads::AdServiceMessages::CloseInterstitial.name, Arg::None},
    };
    engine::Registry registry;
    RegisterGameComponents(registry);
    for (const Case& c : cases) {
        // Names the row in a failure message, for instance "Egg." followed by the method's name.
        SCOPED_TRACE(std::string(c.type) + "." + std::string(c.method));
        const engine::ComponentType* type = registry.Find(c.type);
        // The pointer is used just below, so a missing type or method ends the whole test at that
        // row and later rows go unchecked. A wrong argument kind is only recorded, and the loop
        // goes on.
        ASSERT_NE(type, nullptr);
        const engine::Method* method = type->FindMethod(c.method);
        ASSERT_NE(method, nullptr);
        EXPECT_EQ(method->arg, c.arg);
    }
}

}  // namespace
