/*
 * Checks a hand-written table of component types and method names against the registry that
 * RegisterGameComponents fills. Each row is looked up in two steps, the type by its name and then
 * the method on that type, and the registered argument kind must equal the one in the row. The
 * test builds no scene, so it covers the registration and not what a method does when called.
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
    struct Case {
        const char* type;
        std::string_view method;
        Arg arg;
    };
    // A name answered by several types has a row for each: Picked stands once for MainScript and
    // once for CatchFeedback, so losing either registration fails. The table is not built from the
    // registry, so a new answerer is checked only once it has a row here.
    const Case cases[] = {
        {"MainScript", fm::Picked, Arg::Object},
        {"MainScript", fm::Fallen, Arg::Object},
        {"CatchFeedback", fm::Picked, Arg::Object},
        {"CatchFeedback", fm::Fallen, Arg::Object},
        {"MainScript", fm::StartFalling, Arg::None},
        {"MainScript", fm::SpeedUp, Arg::None},
        {"MainScript", fm::Lightning2, Arg::None},
        {"MainScript", fm::Lightning3, Arg::None},
        {"Egg", fi::Disable, Arg::None},
        {"BombAndLightning", fi::Disable, Arg::None},
        {"ClassicEgg", ci::Awake, Arg::None},
        {"ClassicBomb", ci::Awake, Arg::None},
        {"HealthBonusEgg", ci::Awake, Arg::None},
        {"ClueBonusEgg", ci::Awake, Arg::None},
        {"ClassicEgg", ci::KillMe, Arg::None},
        {"ClassicBomb", ci::KillMe, Arg::None},
        {"HealthBonusEgg", ci::KillMe, Arg::None},
        {"ClueBonusEgg", ci::KillMe, Arg::None},
        {"ClueBonusEgg", ci::TimeScaleDown, Arg::None},
        {"ClueBonusEgg", ci::TimeScaleUp, Arg::None},
        {"Generator", classic::LauncherMessages::KillEgg, Arg::Object},
        {"GeneratorTest", classic::LauncherMessages::KillEgg, Arg::Object},
        {"Pause", classic::PauseMessages::OnPointerDown, Arg::None},
        {"Pause", dialog::OnYes, Arg::None},
        {"Pause", dialog::OnNo, Arg::None},
        {"Quit", dialog::OnYes, Arg::None},
        {"Quit", dialog::OnNo, Arg::None},
        {"GameA", dialog::OnYes, Arg::None},
        {"GameA", dialog::OnNo, Arg::None},
        {"GameB", dialog::OnYes, Arg::None},
        {"GameB", dialog::OnNo, Arg::None},
        {"AdService", ads::AdServiceMessages::CloseInterstitial, Arg::None},
    };
    engine::Registry registry;
    RegisterGameComponents(registry);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + std::string(c.method));
        const engine::ComponentType* type = registry.Find(c.type);
        // Fatal, because the pointer is dereferenced next. A missing type or method therefore ends
        // the test before the later rows, while a wrong argument kind lets them go on.
        ASSERT_NE(type, nullptr);
        const engine::Method* method = type->FindMethod(c.method);
        ASSERT_NE(method, nullptr);
        EXPECT_EQ(method->arg, c.arg);
    }
}

}  // namespace
