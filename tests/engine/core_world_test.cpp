// Objects and references know their world: two worlds side by side, no engine at all.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace coretest {
namespace {

class WorldProbe : public engine::Component {
public:
    engine::World* own() const { return world(); }
};

TEST(WorldTest, ReferencesResolveInTheWorldOfTheirObject) {
    engine::World first, second;
    engine::GameObject& a = first.CreateObject("A");
    engine::GameObject& b = second.CreateObject("B");
    ASSERT_EQ(a.id(), b.id()) << "the same slot in each world's table";
    EXPECT_EQ(a.world(), &first);
    EXPECT_EQ(b.world(), &second);

    const engine::ObjectRef toA = &a, toB = &b;
    EXPECT_EQ(toA.get(), &a);
    EXPECT_EQ(toB.get(), &b);
    EXPECT_FALSE(toA == toB);

    WorldProbe& probe = b.AddComponent<WorldProbe>();
    const engine::Ref<WorldProbe> toProbe = &probe;
    EXPECT_EQ(probe.own(), &second);
    EXPECT_EQ(toProbe.get(), &probe);

    second.Destroy(b);
    second.DestroyPending();
    EXPECT_FALSE(toB);
    EXPECT_FALSE(toProbe);
    EXPECT_EQ(toA.get(), &a) << "a destroy in one world leaves the other's objects alone";

    engine::GameObject& copy = first.Instantiate(a);
    EXPECT_EQ(copy.world(), &first);
    EXPECT_EQ(engine::ObjectRef(&copy).get(), &copy);
}

// A reference kept past its world (a static one across engines) must not find the object that
// a later world put in the same slot.
TEST(WorldTest, AReferenceOutlivingItsWorldReadsAsEmpty) {
    engine::ObjectRef stale;
    {
        engine::World gone;
        stale = &gone.CreateObject("Old");
        ASSERT_TRUE(stale);
    }
    engine::World next;
    engine::GameObject& fresh = next.CreateObject("New");
    ASSERT_EQ(fresh.id(), stale.id());
    EXPECT_FALSE(stale);
    EXPECT_EQ(stale.world(), nullptr);
}

// Each world's table holds its own objects' ids: a move across would leave the id behind.
TEST(WorldTest, AnObjectDoesNotMoveUnderAnObjectOfAnotherWorld) {
    engine::World first, second;
    engine::GameObject& a = first.CreateObject("A");
    engine::GameObject& b = second.CreateObject("B");
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.childCount(), 0u);
    EXPECT_EQ(engine::ObjectRef(&a).get(), &a);
    const std::vector<std::string> lines = first.log().TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot move to another world"), std::string::npos) << lines[0];
}

// The renderer may still hold a prepared scene when the engine's world is already gone: its
// objects must not give their ids back to the freed table (ASan sees the write).
TEST(WorldTest, AnObjectOutlivingItsWorldGoesWithoutTouchingIt) {
    std::unique_ptr<engine::GameObject> held;
    {
        engine::World gone;
        held = std::make_unique<engine::GameObject>("Held", &gone);
    }
    held.reset();
    engine::World next;
    engine::GameObject& fresh = next.CreateObject("Fresh");
    EXPECT_EQ(engine::ObjectRef(&fresh).get(), &fresh);
}

TEST(WorldTest, ABareObjectHasNoWorldAndNoReference) {
    engine::GameObject bare("Bare");
    EXPECT_EQ(bare.world(), nullptr);
    EXPECT_FALSE(engine::ObjectRef(&bare));
    EXPECT_FALSE(engine::ObjectRef());
}

}  // namespace
}  // namespace coretest
