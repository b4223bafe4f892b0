// Presses, releases and leaving on colliders, and interface buttons, through Engine::Frame.
#include "core_fixture.h"
#include "engine/Render.h"

namespace coretest {
namespace {

using Strings = std::vector<std::string>;
using nlohmann::json;

class PointerTest : public CoreTest {
protected:
    void SetUp() override {
        engine::RegisterEngineComponents(engine().registry());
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
        }));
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
    void Move(engine::Vec2 at) { Step(at, false, false, true); }
    void Release(engine::Vec2 at) { Step(at, false, true, true); }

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

}  // namespace
}  // namespace coretest
