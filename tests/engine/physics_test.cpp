/*
 * Checks the engine's 2D physics from the outside: point queries, begin-contact messages, falling
 * bodies and copied objects. Objects are put together from colliders, bodies and renderers, then
 * either asked about through OverlapPoint or moved and stepped by a fixed frame. ContactLog
 * components record whom their object touched, and the tests compare these names. Queries are
 * expected to see changes without a step in between, while contacts and falling need Step.
 * Destroyed objects leave after DestroyPending.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Physics.h"
#include "engine/Render.h"
#include "sim_fixture.h"

namespace {

using engine::BodyType;
using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::PolygonCollider2D;
using engine::Rigidbody2D;
using engine::SpriteRenderer;
using engine::Vec2;
using simtest::ContactLog;

// One step of a sixtieth of a second, so 60 steps make one second.
constexpr float kFrame = 1.0f / 60.0f;

class PhysicsTest : public simtest::SimTest {
protected:
    engine::Physics2D& physics() { return engine().physics(); }

    // The size is the full width and height about the object's centre: {4, 4} at the origin
    // reaches from -2 to 2.
    GameObject& Box(const std::string& name, Vec2 position, Vec2 size,
                    GameObject* parent = nullptr) {
        GameObject& object = Object(name, position, parent);
        object.AddComponent<BoxCollider2D>().size = size;
        return object;
    }
    static SpriteRenderer& Drawn(GameObject& object, int order) {
        auto& sprite = object.AddComponent<SpriteRenderer>();
        sprite.sortingOrder = order;
        return sprite;
    }
    // An empty name stands for no hit, so a miss can be compared like any other answer.
    std::string Hit(Vec2 point) {
        Collider2D* hit = physics().OverlapPoint(point);
        return hit ? hit->gameObject().name() : "";
    }
};

TEST_F(PhysicsTest, PointQueryReturnsTheTopDrawnColliderItCanSee) {
    GameObject& back = Box("Back", {0, 0}, {4, 4});
    Drawn(back, 1);
    GameObject& front = Box("Front", {1, 0}, {2, 2});
    Drawn(front, 5);
    // Drawn by its parent's renderer, at the same order as Front but later in the hierarchy.
    GameObject& holder = Object("Holder", {0, 3});
    Drawn(holder, 5);
    // The position is a world one even with a parent: the box covers y 0.5 to 1.5, although Holder
    // sits at y = 3. It has no renderer of its own, so its rank comes from Holder's.
    Box("Child", {1, 1}, {1, 1}, &holder);
    // Two undrawn colliders: they rank below anything drawn.
    Box("Zone", {-1.5f, 0}, {1, 1});
    GameObject& circle = Object("Circle", {6, 0});
    // With the scale of 2 below, the circle reaches from x = 4 to 8, so 7.9 is inside. The smaller
    // scale would end it at 7.
    circle.AddComponent<CircleCollider2D>().radius = 1;
    circle.transform().SetLocalScale({2, 1, 1});  // the larger scale applies to the radius
    GameObject& ell = Object("Ell", {0, -6});
    // The points are local. The probe (0.5, -4.5) is (0.5, 1.5) here, inside the upper arm, while
    // (1.5, -4.5) is (1.5, 1.5), in the corner that is cut out.
    ell.AddComponent<PolygonCollider2D>().points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    GameObject& turned = Box("Turned", {10, 0}, {4, 1});
    // Turned, the box covers x 9.5 to 10.5 and y -2 to 2. So (10, 1.9) is a hit and (11, 0) a
    // miss; without the turn it would be the other way round.
    turned.transform().SetRotation(90);

    struct Case {
        Vec2 point;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {{-1.5f, 1.5f}, "Back"},  // only Back
        {{1, 0}, "Front"},        // Front over Back
        {{1, 0.8f}, "Child"},     // Front, Child (parent's order, later) and Back
        {{-1.5f, 0}, "Back"},     // an undrawn zone under a drawn collider
        {{7.9f, 0}, "Circle"},    // radius 1 × scale 2
        {{0.5f, -4.5f}, "Ell"},   // the upper arm of a concave outline
        {{1.5f, -4.5f}, ""},      // its notch
        {{10, 1.9f}, "Turned"},   // rotated: long side upright
        {{11, 0}, ""},           {{20, 20}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hit(c.point), c.expected) << "at " << c.point.x << ", " << c.point.y;
    }

    // What takes no part is not found: a body out of the simulation, a disabled collider, an
    // inactive object.
    front.AddComponent<Rigidbody2D>().simulated = false;
    // No step runs in this test, so the query itself must pick up the change made just before it.
    EXPECT_EQ(Hit({1, 0}), "Back");
    front.GetComponent<Rigidbody2D>()->simulated = true;
    EXPECT_EQ(Hit({1, 0}), "Front");
    front.GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Hit({1, 0}), "Back");
    front.GetComponent<BoxCollider2D>()->SetEnabled(true);
    EXPECT_EQ(Hit({1, 0}), "Front");
    // Child has no switch of its own set here; it drops out because its parent is inactive, and
    // Front below it is found again.
    holder.SetActive(false);
    EXPECT_EQ(Hit({1, 0.8f}), "Front");
    world().Destroy(front);
    world().DestroyPending();
    EXPECT_EQ(Hit({1, 0}), "Back");
}

// Two objects meet, stay together, part and meet again: one begin-contact per meeting, on
// every component of both objects.
TEST_F(PhysicsTest, BeginContactOncePerTouchForEveryKindOfPair) {
    // Where a side has no body its type is never read, so the table leaves it as {}. Rows that
    // leave out the last field get a plain, non-trigger other side.
    struct Case {
        const char* name;
        bool moverHasBody;
        BodyType moverType;
        bool moverTrigger;
        bool otherHasBody;
        BodyType otherType;
        bool otherTrigger = false;
    };
    const std::vector<Case> cases = {
        {"two animated bodies", true, BodyType::Kinematic, false, true, BodyType::Kinematic},
        {"animated body and static collider", true, BodyType::Kinematic, false, false, {}},
        {"animated trigger and animated body", true, BodyType::Kinematic, true, true,
         BodyType::Kinematic},
        {"static collider moved onto an animated body",
         false,
         {},
         false,
         true,
         BodyType::Kinematic},
        {"dynamic trigger and static collider", true, BodyType::Dynamic, true, false, {}},
        {"dynamic body and animated body", true, BodyType::Dynamic, false, true,
         BodyType::Kinematic},
        // Animated bodies of triggers alone are static to Box2D, moved by their transforms.
        {"two animated triggers", true, BodyType::Kinematic, true, true, BodyType::Kinematic, true},
        {"animated trigger and static collider", true, BodyType::Kinematic, true, false, {}},
        {"dynamic body and animated trigger", true, BodyType::Dynamic, false, true,
         BodyType::Kinematic, true},
    };
    for (const Case& c : cases) {
        // Adds the case's name to each failure inside this round, since the same checks run for
        // every row.
        SCOPED_TRACE(c.name);
        GameObject& mover = Box(std::string("Mover ") + c.name, {-5, 0}, {1, 1});
        mover.GetComponent<BoxCollider2D>()->isTrigger = c.moverTrigger;
        if (c.moverHasBody) {
            auto& body = mover.AddComponent<Rigidbody2D>();
            body.bodyType = c.moverType;
            // Without this a dynamic mover would fall away between the steps and the touches would
            // depend on gravity.
            body.gravityScale = 0;
        }
        auto& moverLog = mover.AddComponent<ContactLog>();
        // Two logs on one object show that the message goes to each component, not just to the
        // first one found.
        auto& moverSecondLog = mover.AddComponent<ContactLog>();
        GameObject& other = Box(std::string("Other ") + c.name, {0, 0}, {1, 1});
        other.GetComponent<BoxCollider2D>()->isTrigger = c.otherTrigger;
        if (c.otherHasBody) {
            other.AddComponent<Rigidbody2D>().bodyType = c.otherType;
        }
        auto& otherLog = other.AddComponent<ContactLog>();

        // Puts the mover at x once and then steps. A dynamic mover may be pushed by the solver
        // during the steps, so the place holds for the start of the call only.
        auto stepAt = [&](float x, int frames) {
            mover.transform().SetPosition({x, 0, 0});
            for (int i = 0; i < frames; ++i) {
                physics().Step(kFrame);
            }
        };
        // Both boxes are one unit wide, so at -5 a gap of four units lies between them and nothing
        // may be logged.
        stepAt(-5, 2);
        EXPECT_TRUE(moverLog.touched.empty());
        stepAt(-0.2f, 1);
        // The boxes overlap by 0.8 at -0.2. Five more steps after the first must not add a second
        // entry, and setting the place again puts back a dynamic mover that was pushed away.
        stepAt(-0.2f, 5);
        EXPECT_EQ(moverLog.touched, std::vector<std::string>{other.name()});
        EXPECT_EQ(moverSecondLog.touched, moverLog.touched);
        EXPECT_EQ(otherLog.touched, std::vector<std::string>{mover.name()});
        // At 5 the boxes are apart again, which ends the first touch. Coming back to 0.2 is the
        // second meeting, hence two entries.
        stepAt(5, 3);
        stepAt(0.2f, 3);
        EXPECT_EQ(moverLog.touched.size(), 2u);
        EXPECT_EQ(otherLog.touched.size(), 2u);

        // Leaving and rejoining the physics world while touching is a new touch, too.
        mover.GetComponent<BoxCollider2D>()->SetEnabled(false);
        // The step with the collider off is needed for the touch to end; the next one, with it on
        // again, starts the third.
        stepAt(0.2f, 1);
        mover.GetComponent<BoxCollider2D>()->SetEnabled(true);
        stepAt(0.2f, 1);
        EXPECT_EQ(otherLog.touched.size(), 3u);

        world().Destroy(mover);
        world().Destroy(other);
        world().DestroyPending();
        // This step runs with both objects gone, so the next case starts without contacts left
        // from this one.
        physics().Step(kFrame);
    }
}

TEST_F(PhysicsTest, NoContactBetweenTwoStaticCollidersOrOutsideTheSimulation) {
    GameObject& a = Box("A", {0, 0}, {1, 1});
    auto& log = a.AddComponent<ContactLog>();
    // B overlaps A by half a unit from the start, yet neither has a body, so this pair must stay
    // silent to the end.
    Box("B", {0.5f, 0}, {1, 1});
    GameObject& c = Box("C", {5, 0}, {1, 1});
    auto& body = c.AddComponent<Rigidbody2D>();
    body.simulated = false;
    physics().Step(kFrame);
    // Brings C over A while it is out of the simulation. The contact must wait until `simulated`
    // is set, although C does not move again.
    c.transform().SetPosition({0, 0.5f, 0});
    physics().Step(kFrame);
    EXPECT_TRUE(log.touched.empty());
    body.simulated = true;
    physics().Step(kFrame);
    // The exact list also shows that B was never reported.
    EXPECT_EQ(log.touched, std::vector<std::string>{"C"});
}

TEST_F(PhysicsTest, DynamicBodiesFallAndWriteTheirPositionBack) {
    GameObject& ball = Object("Ball", {0, 10});
    ball.AddComponent<CircleCollider2D>().radius = 0.25f;
    auto& body = ball.AddComponent<Rigidbody2D>();
    body.bodyType = BodyType::Dynamic;
    GameObject& floater = Object("Floater", {5, 10});
    floater.AddComponent<CircleCollider2D>();
    auto& floating = floater.AddComponent<Rigidbody2D>();
    floating.bodyType = BodyType::Dynamic;
    // Without gravity nothing may move this one, so its height is compared as an exact float value
    // and not within a wide margin.
    floating.gravityScale = 0;
    for (int i = 0; i < 60; ++i) {
        physics().Step(kFrame);
    }
    // About g/2 after one second.
    EXPECT_NEAR(ball.transform().position().y, 10 - 9.81f / 2, 0.2f);
    EXPECT_FLOAT_EQ(floater.transform().position().y, 10);

    // Moved by code, the body continues from there.
    ball.transform().SetPosition({0, 100, 0});
    // The ball may keep the speed of about 9.8 it has gained. One step then moves it by about
    // 0.17, which the tolerance of 0.2 allows, while a return to its old height near 5 would fail.
    physics().Step(kFrame);
    EXPECT_NEAR(ball.transform().position().y, 100, 0.2f);
}

TEST_F(PhysicsTest, CopiesJoinThePhysicsWorldOnTheirOwn) {
    GameObject& original = Box("Original", {0, 0}, {1, 1});
    original.AddComponent<Rigidbody2D>();
    GameObject& copy = world().Instantiate(original, nullptr);
    copy.transform().SetPosition({3, 0, 0});
    // A copy that took over the original's handle would share its shape, and destroying one would
    // take the other out of the world too.
    EXPECT_NE(copy.GetComponent<BoxCollider2D>()->backendHandle,
              original.GetComponent<BoxCollider2D>()->backendHandle);
    // The copy is found at its new place without a step, and again further down once the original
    // is gone.
    EXPECT_EQ(Hit({3, 0}), copy.name());
    world().Destroy(original);
    world().DestroyPending();
    EXPECT_EQ(Hit({0, 0}), "");
    EXPECT_EQ(Hit({3, 0}), copy.name());
}

}  // namespace
