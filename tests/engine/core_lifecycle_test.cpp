// Lifecycle order on load, on activation and on destruction.
#include "core_fixture.h"

namespace coretest {
namespace {

using Strings = std::vector<std::string>;
using nlohmann::json;

// Each test acts on a small hierarchy and compares the whole journal, so a handler that runs
// twice, too early or on the wrong object fails just like a missing one.
class LifecycleTest : public CoreTest {};

TEST_F(LifecycleTest, LoadWakesAndEnablesEveryActiveObjectBeforeAnyStart) {
    LoadObjects(json::array({
        Obj("A", "Probe", {{"children", json::array({Obj("A1")})}}),
        Obj("Off", "Probe", {{"active", false}, {"children", json::array({Obj("Off1")})}}),
        Obj("B"),
    }));
    // Each object gets Awake and OnEnable as a pair, parent before child. Off1 is active itself
    // but gets nothing, because its parent is not.
    EXPECT_EQ(TakeJournal(), (Strings{"A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable", "B.Awake",
                                      "B.OnEnable"}));
    Frames(1);
    EXPECT_EQ(TakeJournal(), (Strings{"A.Start", "A1.Start", "B.Start"}));
    // A second frame shows that Start is not repeated.
    Frames(1);
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(LifecycleTest, ActivationRunsHandlersOnTheAffectedSubtreeAtOnce) {
    LoadObjects(json::array({
        Obj("P", "Probe",
            {{"active", false},
             {"children", json::array({Obj("C"), Obj("Sleeper", "Probe", {{"active", false}})})}}),
    }));
    Frames(1);
    TakeJournal();
    // FindAny also finds inactive objects, here P and its children.
    engine::GameObject& p = *world().FindAny("P");
    engine::GameObject& c = *world().FindAny("P/C");
    engine::GameObject& sleeper = *world().FindAny("P/Sleeper");

    struct Step {
        std::function<void()> act;
        Strings expected;
    };
    // The steps build on each other, so their order matters. C goes off before P, so switching P
    // off notes nothing for C, and switching C on under the inactive P notes nothing until P
    // returns. The closing frame starts only Sleeper, as P and C had their Start in the second
    // step.
    const std::vector<Step> steps = {
        {[&] { p.SetActive(true); }, {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}},
        {[&] { Frames(1); }, {"P.Start", "C.Start"}},
        {[&] { c.SetActive(false); }, {"C.OnDisable"}},
        {[&] { p.SetActive(false); }, {"P.OnDisable"}},
        // Woken once: later activations only enable; an inactive child stays out of it.
        {[&] { c.SetActive(true); }, {}},
        {[&] { p.SetActive(true); }, {"P.OnEnable", "C.OnEnable"}},
        {[&] { sleeper.SetActive(true); }, {"Sleeper.Awake", "Sleeper.OnEnable"}},
        {[&] { p.GetComponent<Probe>()->SetEnabled(false); }, {"P.OnDisable"}},
        {[&] { p.GetComponent<Probe>()->SetEnabled(true); }, {"P.OnEnable"}},
        {[&] { Frames(1); }, {"Sleeper.Start"}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].act();
        EXPECT_EQ(TakeJournal(), steps[i].expected) << "step " << i;
    }
}

TEST_F(LifecycleTest, DisabledComponentWakesButStartsOnlyOnceEnabled) {
    // Written out by hand because Obj cannot set "enabled" on the component itself.
    LoadObjects(json::array(
        {{{"name", "A"}, {"components", json::array({{{"type", "Probe"}, {"enabled", false}}})}}}));
    // Awake depends only on the object being active; OnEnable and Start also need the component to
    // be enabled.
    EXPECT_EQ(TakeJournal(), (Strings{"A.Awake"}));
    Frames(2);
    EXPECT_TRUE(TakeJournal().empty());
    Get<Probe>("A").SetEnabled(true);
    Frames(1);
    EXPECT_EQ(TakeJournal(), (Strings{"A.OnEnable", "A.Start"}));
}

TEST_F(LifecycleTest, AddedComponentWakesAtOnceOnlyOnAnActiveObject) {
    LoadObjects(json::array({Obj("On", ""), Obj("Off", "", {{"active", false}})}));
    world().FindAny("On")->AddComponent<Probe>();
    world().FindAny("Off")->AddComponent<Probe>();
    // No frame has run yet, so these two lines come from the AddComponent call itself.
    EXPECT_EQ(TakeJournal(), (Strings{"On.Awake", "On.OnEnable"}));
    world().FindAny("Off")->SetActive(true);
    Frames(1);
    // Off wakes when it is activated. Both Starts come in the frame, since On had been waiting for
    // its first one too.
    EXPECT_EQ(TakeJournal(), (Strings{"Off.Awake", "Off.OnEnable", "On.Start", "Off.Start"}));
}

TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrameAndEmptiesHandles) {
    LoadObjects(json::array({Obj("A", "Ticker", {{"children", json::array({Obj("A1")})}})}));
    Frames(1);
    TakeJournal();
    // These are handles that turn empty when their object is destroyed; a plain pointer would be
    // left dangling.
    engine::ObjectRef a = world().FindAny("A");
    engine::ObjectRef child = world().FindAny("A/A1");
    engine::Ref<Probe> probe = a->GetComponent<Probe>();
    // Only marks the object. It still gets its Update in the coming frame and is taken down after
    // that.
    world().Destroy(*a);
    EXPECT_TRUE(a && child && probe) << "still there until the frame ends";
    EXPECT_TRUE(a->isDestroyRequested());
    Frames(1);
    // The whole subtree is disabled before any part of it gets OnDestroy, and the parent comes
    // first in both rounds.
    EXPECT_EQ(TakeJournal(),
              (Strings{"A.Update", "A.OnDisable", "A1.OnDisable", "A.OnDestroy", "A1.OnDestroy"}));
    EXPECT_FALSE(a);
    EXPECT_FALSE(child);
    EXPECT_FALSE(probe);
    EXPECT_EQ(world().FindAny("A"), nullptr);
    Frames(1);
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(LifecycleTest, NeverActiveObjectIsDestroyedWithoutHandlers) {
    LoadObjects(json::array({Obj("Off", "Probe", {{"active", false}})}));
    world().Destroy(*world().FindAny("Off"));
    Frames(1);
    // The object was never woken, so neither OnDisable nor OnDestroy is called.
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(world().FindAny("Off"), nullptr);
}

TEST_F(LifecycleTest, FocusChangesReachActiveEnabledComponents) {
    LoadObjects(json::array({Obj("On"), Obj("Off", "Probe", {{"active", false}})}));
    Frames(1);
    TakeJournal();
    engine::InputEvents lost;
    // -1 reports that the window lost focus and arrives as "Focus 0"; +1 arrives as "Focus 1".
    lost.focusChange = -1;
    Frames(1, lost);
    engine::InputEvents gained;
    gained.focusChange = +1;
    Frames(1, gained);
    EXPECT_EQ(TakeJournal(), (Strings{"On.Focus 0", "On.Focus 1"}));
}

}  // namespace
}  // namespace coretest
