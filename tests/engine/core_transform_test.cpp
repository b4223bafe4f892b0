// The transform chain and re-parenting.
#include <cmath>

#include "core_fixture.h"

namespace coretest {
namespace {

// Two points count as equal when each axis differs by less than 1e-4, which absorbs the float
// error of the sines, cosines and divisions in a transform chain. A NaN on an axis compares as not
// near, so it fails the check.
bool Near(engine::Vec2 a, engine::Vec2 b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f;
}
bool Near(engine::Vec3 a, engine::Vec3 b) {
    return Near(a.xy(), b.xy()) && std::fabs(a.z - b.z) < 1e-4f;
}

class TransformTest : public CoreTest {};

TEST_F(TransformTest, ChainMapsPointsBothWaysAndCarriesDepth) {
    engine::GameObject& root = world().CreateObject("Root");
    root.transform().SetLocalPosition({10, 0, -1});
    root.transform().SetLocalRotation(90);
    root.transform().SetLocalScale({2, 1, 1});
    engine::GameObject& child = world().CreateObject("Child", &root);
    child.transform().SetLocalPosition({1, 0, -2});

    // (1, 0) scaled by 2 -> (2, 0), turned 90 degrees -> (0, 2), moved -> (10, 2).
    EXPECT_TRUE(Near(child.transform().position(), {10, 2, -3}));
    EXPECT_FLOAT_EQ(child.transform().rotation(), 90);
    // Scale leaves (0, 1) as it is, the quarter turn makes it (-1, 0), and the move by (10, 0)
    // gives (9, 0).
    EXPECT_TRUE(Near(root.transform().TransformPoint({0, 1}), {9, 0}));
    for (const engine::Vec2 p : {engine::Vec2{0, 0}, engine::Vec2{3, -4}, engine::Vec2{-7, 0.5f}}) {
        const engine::Vec2 world = child.transform().TransformPoint(p);
        EXPECT_TRUE(Near(child.transform().InverseTransformPoint(world), p));
    }
    // SetPosition takes a world place, so the child's local values must be solved through Root.
    // Depths add up along the chain, as -1 and -2 gave -3 above, so a world depth of 5 needs a
    // local one of 6.
    child.transform().SetPosition({0, 0, 5});
    EXPECT_TRUE(Near(child.transform().position(), {0, 0, 5}));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementUnlessAskedNotTo) {
    engine::GameObject& a = world().CreateObject("A");
    a.transform().SetLocalPosition({5, 5, 0});
    a.transform().SetLocalRotation(30);
    a.transform().SetLocalScale({2, 2, 1});
    engine::GameObject& b = world().CreateObject("B");
    b.transform().SetLocalPosition({1, 2, -1});
    b.transform().SetLocalRotation(45);

    // By default the local values are recomputed: under A's scale of 2 and turn of 30, B needs a
    // local scale of 0.5 and a local turn of 15 to stay as it was.
    b.SetParent(&a);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_TRUE(Near(b.transform().position(), {1, 2, -1}));
    EXPECT_FLOAT_EQ(b.transform().rotation(), 45);
    EXPECT_TRUE(Near(b.transform().lossyScale(), {1, 1, 1}));

    // With false the local values stay and the world placement may jump. A root has no parent to
    // add anything, so both positions must then agree.
    b.SetParent(nullptr, false);
    EXPECT_EQ(b.parent(), nullptr);
    EXPECT_TRUE(Near(b.transform().position(), b.transform().localPosition()));
    EXPECT_EQ(world().activeScene().roots.back().get(), &b);

    // The lines so far are taken and dropped, so that the count at the end covers just the two
    // calls below.
    LogLines();
    // This one is allowed, since B is a root by now. It makes B an ancestor of A, which is why the
    // next call must be refused and logged, leaving B a root.
    a.SetParent(&b);
    b.SetParent(&a);  // would make a loop
    EXPECT_EQ(b.parent(), nullptr);
    EXPECT_EQ(LogLines().size(), 1u);
}

}  // namespace
}  // namespace coretest
