// Presses, releases and leaving on colliders, and interface buttons, through Engine::Frame.
#include "core_fixture.h"
#include "engine/Render.h"
#include "engine/UIPointerShield.h"

namespace coretest {
namespace {

using Strings = std::vector<std::string>;
using nlohmann::json;

// Feeds made-up pointer and key events through single frames and checks two results: the journal
// entries left by probes and button targets, and what the game can read from the engine's Input.
// SetUp loads one scene that the tests share in layout, with its shield switched off, so a test
// that needs the shield activates it first. The press, hold, move and release helpers all go
// through Step, one frame each, so the order of calls is the order of frames. Entries gather until
// TakeJournal, which closes each gesture.
class PointerTest : public CoreTest {
protected:
    void SetUp() override {
        // The JSON below names components by type, so the types have to be registered before it is
        // loaded.
        engine::RegisterEngineComponents(engine().registry());
        // Zone spans x from -1 to 1 and Far from 5 to 7, so a pointer can leave one for the other.
        // Button spans x -7 to -5 and y 2.5 to 3.5; Close spans x 5.5 to 6.5 at the same height,
        // clear of Far.
        LoadObjects(json::array({
            {{"name", "Main Camera"},
             {"components", json::array({{{"type", "Camera"}, {"orthographicSize", 5.4}}})}},
            Collider("Zone", 0),
            Collider("Far", 6),
            {{"name", "Button"},
             {"position", {-6, 3, 0}},
             {"components", json::array({{{"type", "UIButton"},
                                          {"size", {2, 1}},
                                          {"target", "Receiver"},
                                          {"component", "Probe"},
                                          {"method", "Ping"}}})}},
            Obj("Receiver"),
            {{"name", "Shield"},
             {"active", false},
             {"components", json::array({{{"type", "UIPointerShield"}, {"sortingOrder", 10}}})},
             {"children",
              json::array(
                  {{{"name", "Close"},
                    {"position", {6, 3, 0}},
                    {"components",
                     json::array({{{"type", "UIImage"}, {"size", {1, 1}}, {"sortingOrder", 10}},
                                  {{"type", "UIButton"},
                                   {"size", {1, 1}},
                                   {"target", "Receiver"},
                                   {"component", "Probe"},
                                   {"method", "Mark"}}})}}})}},
        }));
        // Start-up entries are dropped here, so a test's journal begins with its own events.
        Frames(1);
        TakeJournal();
    }

    static json Collider(const std::string& name, float x) {
        return {{"name", name},
                {"position", {x, 0, 0}},
                {"components", json::array({{{"type", "BoxCollider2D"}, {"size", {2, 2}}},
                                            {{"type", "Probe"}}})}};
    }

    // Screen pixels of a world point with the 1920x1080 null screen and a 5.4 camera.
    static engine::Vec2 Screen(float x, float y) { return {960 + x * 100, 540 - y * 100}; }

    void Press(engine::Vec2 at) { Step(at, true, false, true); }
    void Hold(engine::Vec2 at) { Step(at, false, false, false); }
    void Move(engine::Vec2 at) { Step(at, false, false, true); }
    void Release(engine::Vec2 at) { Step(at, false, true, true); }

    // Held is the opposite of up: the press frame already counts as held and the release frame no
    // longer does. Move and Hold therefore describe a pointer that is down, not one hovering.
    void Step(engine::Vec2 at, bool down, bool up, bool moved) {
        engine::InputEvents e;
        e.pointer = at;
        e.pointerDown = down;
        e.pointerUp = up;
        e.pointerHeld = !up;
        e.pointerMoved = moved;
        Frames(1, e);
    }
};

TEST_F(PointerTest, PressReleaseAndLeaveReachTheObjectThePressBeganOn) {
    struct Case {
        const char* name;
        std::vector<std::pair<char, engine::Vec2>> steps;  // 'd'own, 'm'ove, 'u'p
        Strings expected;
    };
    // The drag stays silent at x = 0.8, still inside Zone, and gives one exit at x = 6. Coming
    // back to 0 adds nothing, and the release over Far still goes to Zone. Far has a probe too, so
    // a wrongly sent event would show up.
    const std::vector<Case> cases = {
        {"tap",
         {{'d', Screen(0, 0)}, {'u', Screen(0, 0)}},
         {"Zone.OnPointerDown", "Zone.OnPointerUp"}},
        {"drag off and release elsewhere",
         {{'d', Screen(0.5f, 0.5f)},
          {'m', Screen(0.8f, 0)},
          {'m', Screen(6, 0)},
          {'m', Screen(0, 0)},
          {'u', Screen(6, 0)}},
         {"Zone.OnPointerDown", "Zone.OnPointerExit", "Zone.OnPointerUp"}},
        {"press on nothing", {{'d', Screen(3, 3)}, {'m', Screen(0, 0)}, {'u', Screen(0, 0)}}, {}},
    };
    for (const Case& c : cases) {
        for (const auto& [kind, at] : c.steps) {
            kind == 'd' ? Press(at) : kind == 'm' ? Move(at) : Release(at);
        }
        EXPECT_EQ(TakeJournal(), c.expected) << c.name;
    }
}

TEST_F(PointerTest, ButtonClicksWhenPressedAndReleasedInsideWhileInteractable) {
    // The canvas is 10.8 units high: on a 1080-line screen a canvas unit is 100 pixels too.
    const engine::Vec2 inside = Screen(-6.5f, 3.2f);
    const engine::Vec2 outside = Screen(-4, 3);
    Press(inside);
    Release(inside);
    EXPECT_EQ(TakeJournal(), (Strings{"Receiver.Ping"}));
    // Each half of a click is tried alone: pressed inside but released outside, then the reverse.
    // Neither may call the target.
    Press(inside);
    Release(outside);
    Press(outside);
    Release(inside);
    EXPECT_TRUE(TakeJournal().empty());
    Get<engine::UIButton>("Button").interactable = false;
    Press(inside);
    Release(inside);
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(PointerTest, AShieldTakesEveryPressBeneathItAndLeavesItsOwnControls) {
    engine::GameObject& shield = *world().FindAny("Shield");
    const engine::Input& input = engine().input();
    struct Case {
        const char* name;
        engine::Vec2 shieldSize;
        engine::Vec2 at;
        Strings expected;
        bool gameSeesIt;
    };
    // A shield of size 0 by 0 covers the whole screen. One of 3 by 3 reaches 1.5 units from the
    // centre, so x = 6 lies outside it and 0.5 inside. The shield's own button still calls its
    // target, yet the game sees no mouse press even there.
    const std::vector<Case> cases = {
        {"a collider beneath", {0, 0}, Screen(0, 0), {}, false},
        {"a button beneath", {0, 0}, Screen(-6.5f, 3.2f), {}, false},
        {"the shield's own button", {0, 0}, Screen(6, 3), {"Receiver.Mark"}, false},
        {"outside a sized shield",
         {3, 3},
         Screen(6, 0),
         {"Far.OnPointerDown", "Far.OnPointerUp"},
         true},
        {"inside a sized shield", {3, 3}, Screen(0.5f, 0.5f), {}, false},
    };
    for (const Case& c : cases) {
        shield.GetComponent<engine::UIPointerShield>()->size = c.shieldSize;
        shield.SetActive(true);
        Press(c.at);
        EXPECT_EQ(input.GetMouseButtonDown(), c.gameSeesIt) << c.name;
        Hold(c.at);
        EXPECT_EQ(input.GetMouseButton(), c.gameSeesIt) << c.name;
        Release(c.at);
        EXPECT_EQ(input.GetMouseButtonUp(), c.gameSeesIt) << c.name;
        EXPECT_EQ(TakeJournal(), c.expected) << c.name;
        // Switching off after the release lets the next case set its size and raise the shield
        // afresh.
        shield.SetActive(false);
    }
}

TEST_F(PointerTest, AShieldThatHoldsTheKeysKeepsThemFromTheGame) {
    auto& shield = Get<engine::UIPointerShield>("Shield");
    shield.gameObject().SetActive(true);
    for (const bool holds : {false, true}) {
        shield.holdsKeys = holds;
        engine::InputEvents back;
        // Both passes send the same Escape events, so holdsKeys alone decides whether the game
        // sees them.
        back.keyDown[std::size_t(engine::Key::Escape)] = true;
        back.keyHeld[std::size_t(engine::Key::Escape)] = true;
        Frames(1, back);
        EXPECT_EQ(engine().input().GetKeyDown(engine::Key::Escape), !holds) << holds;
        EXPECT_EQ(engine().input().GetKey(engine::Key::Escape), !holds) << holds;
    }
}

TEST_F(PointerTest, APressOnAShieldIsUsedUpEvenWhenTheShieldGoesBeforeTheRelease) {
    engine::GameObject& shield = *world().FindAny("Shield");
    shield.SetActive(true);
    Press(Screen(0, 0));
    shield.SetActive(false);  // as a close control does in the release frame
    // The shield is already gone in this frame, so only the memory of where the press began can
    // keep the button from the game.
    Hold(Screen(0, 0));
    EXPECT_FALSE(engine().input().GetMouseButton());
    Release(Screen(0, 0));
    EXPECT_FALSE(engine().input().GetMouseButtonUp());
    EXPECT_TRUE(TakeJournal().empty());
    // The next press is the player's again.
    Press(Screen(0, 0));
    EXPECT_TRUE(engine().input().GetMouseButtonDown());
    Release(Screen(0, 0));
    EXPECT_EQ(TakeJournal(), (Strings{"Zone.OnPointerDown", "Zone.OnPointerUp"}));
}

TEST_F(PointerTest, AShieldComingUpUnderAHeldPressCountsAsThePointerLeaving) {
    // Pressed on the zone, then a shield comes up over it before the release.
    Press(Screen(0, 0));
    world().FindAny("Shield")->SetActive(true);
    // The pointer rests on the same pixel, so the exit comes from the shield covering Zone and not
    // from movement. Zone still gets the release, because the press began there.
    Hold(Screen(0, 0));
    Release(Screen(0, 0));
    EXPECT_EQ(TakeJournal(),
              (Strings{"Zone.OnPointerDown", "Zone.OnPointerExit", "Zone.OnPointerUp"}));
}

}  // namespace
}  // namespace coretest
