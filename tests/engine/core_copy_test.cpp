// Copies of scene objects and prefabs: names, active flags, remapped references, placement.
#include "core_fixture.h"

namespace coretest {
namespace {

using Strings = std::vector<std::string>;
using nlohmann::json;

class CopyTest : public CoreTest {};

// The fields are taken by value, so adding the type does not touch the caller's object. The result
// is an array because "components" holds a list.
json ProbeWith(json fields) {
    fields["type"] = "Probe";
    return json::array({fields});
}

TEST_F(CopyTest, CopyOfAnInactiveTemplateStaysInactiveWithReferencesMovedIntoIt) {
    // "T" points to its own child, once as an object and once as a component, while the child
    // points out of the tree. A copy has to treat these two directions differently.
    LoadObjects(json::array({
        {{"name", "T"},
         {"active", false},
         {"components", ProbeWith({{"other", "T/Kid"}, {"buddy", "T/Kid"}})},
         {"children",
          json::array({{{"name", "Kid"}, {"components", ProbeWith({{"other", "Outside"}})}}})}},
        Obj("Outside"),
    }));
    // "Outside" is active and wakes during the load, so its entries are drained before the copy is
    // made.
    TakeJournal();
    const engine::GameObject& t = *world().FindAny("T");
    engine::GameObject& copy = world().Instantiate(t);
    EXPECT_EQ(copy.name(), "T(Clone)");
    EXPECT_EQ(copy.child(0).name(), "Kid") << "only the copied root is renamed";
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_TRUE(TakeJournal().empty()) << "no Awake before the copy is first active";

    const Probe& probe = *copy.GetComponent<Probe>();
    // References into the copied tree move to the matching part of the copy; the child's reference
    // to "Outside" still means the same object.
    EXPECT_EQ(probe.other.get(), &copy.child(0));
    EXPECT_EQ(probe.buddy.get(), copy.child(0).GetComponent<Probe>());
    EXPECT_EQ(copy.child(0).GetComponent<Probe>()->other.get(), world().FindAny("Outside"));
    EXPECT_EQ(t.GetComponent<Probe>()->other.get(), &t.child(0)) << "the template is untouched";

    // The first activation brings the delayed Awake calls, and the parent gets both of its calls
    // before the child gets any.
    copy.SetActive(true);
    EXPECT_EQ(TakeJournal(),
              (Strings{"T(Clone).Awake", "T(Clone).OnEnable", "Kid.Awake", "Kid.OnEnable"}));
}

TEST_F(CopyTest, CopiesStandWhereAskedBeforeTheyWake) {
    LoadObjects(json::array({
        {{"name", "Holder"},
         {"position", {10, 0, 0}},
         {"scale", {2, 2}},
         {"children", json::array({{{"name", "Item"}, {"position", {1, 1, -1}}}})}},
        {{"name", "Shelf"}, {"position", {0, 5, 0}}},
    }));
    const engine::GameObject& item = *world().FindAny("Holder/Item");
    // Without a parent the copy keeps the place the item has in the world: x is 10 + 2 * 1 = 12, y
    // is 2 * 1 = 2, and the holder's scale carries over.
    engine::GameObject& atRoot = world().Instantiate(item);
    EXPECT_EQ(atRoot.parent(), nullptr);
    EXPECT_EQ(atRoot.transform().position(), (engine::Vec3{12, 2, -1}));
    EXPECT_EQ(atRoot.transform().lossyScale(), (engine::Vec3{2, 2, 1}));

    // With a parent the local values are kept instead, so (1, 1, -1) on a shelf at (0, 5, 0)
    // stands at (1, 6, -1).
    engine::GameObject& onShelf = world().Instantiate(item, world().FindAny("Shelf"));
    EXPECT_EQ(onShelf.transform().localPosition(), (engine::Vec3{1, 1, -1}));
    EXPECT_EQ(onShelf.transform().position(), (engine::Vec3{1, 6, -1}));

    engine::GameObject& placed = world().Instantiate(item, {3, 4, 0}, 90);
    EXPECT_EQ(placed.transform().position(), (engine::Vec3{3, 4, 0}));
    EXPECT_EQ(placed.transform().rotation(), 90);
}

TEST_F(CopyTest, PrefabsAreAssetsThatOnlyTheirCopiesBringToLife) {
    // The path inside the prefab begins with the prefab's own name. It must still lead to the
    // shell after the scene names its copy "Placed".
    WriteAsset("prefabs/Egg.json", json{{"name", "Egg"},
                                        {"components", ProbeWith({{"other", "Egg/Shell"}})},
                                        {"children", json::array({Obj("Shell")})}}
                                       .dump());
    LoadObjects(json::array({
        {{"prefab", "Egg"}, {"name", "Placed"}, {"position", {1, 2, 0}}},
        {{"name", "Spawner"}, {"components", ProbeWith({{"other", "prefab:Egg"}})}},
    }));
    // There is no "Egg" entry here: loading the prefab wakes nothing, only the copy placed in the
    // scene wakes.
    EXPECT_EQ(TakeJournal(), (Strings{"Placed.Awake", "Placed.OnEnable", "Shell.Awake",
                                      "Shell.OnEnable", "Spawner.Awake", "Spawner.OnEnable"}));
    const engine::GameObject& placed = *world().Find("Placed");
    EXPECT_EQ(placed.transform().position(), (engine::Vec3{1, 2, 0}));
    EXPECT_EQ(placed.GetComponent<Probe>()->other.get(), &placed.child(0));

    // A "prefab:" reference gives the shared asset itself, not a copy. It belongs to no scene, so
    // neither search finds it.
    engine::GameObject* asset = Get<Probe>("Spawner").other.get();
    ASSERT_NE(asset, nullptr);
    EXPECT_TRUE(asset->isPrefabAsset());
    EXPECT_EQ(asset, engine().assets().Prefab("Egg"));
    EXPECT_EQ(asset->scene(), nullptr);
    EXPECT_EQ(world().Find("Egg"), nullptr);
    EXPECT_EQ(world().FindAny("Egg"), nullptr);

    engine::GameObject& live = world().Instantiate(*asset);
    EXPECT_EQ(live.name(), "Egg(Clone)");
    EXPECT_EQ(TakeJournal(), (Strings{"Egg(Clone).Awake", "Egg(Clone).OnEnable", "Shell.Awake",
                                      "Shell.OnEnable"}));

    // The asset's flag only changes what later copies start with.
    asset->SetActive(false);
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_TRUE(live.activeSelf());
    // The new copy starts switched off like the asset, so it journals nothing, while the copy made
    // earlier stays active.
    EXPECT_FALSE(world().Instantiate(*asset).activeSelf());
    EXPECT_TRUE(TakeJournal().empty());

    // Empties the log, so that the comparison below sees only what Destroy writes.
    LogLines();
    world().Destroy(*asset);
    // Runs a frame so that a destruction left pending would have been carried out before the asset
    // is looked up again.
    Frames(1);
    EXPECT_EQ(engine().assets().Prefab("Egg"), asset);
    EXPECT_EQ(LogLines(), (Strings{"Destroy: 'Egg' is a prefab asset and is not destroyed"}));
}

TEST_F(CopyTest, PrefabThatHoldsACopyOfItselfFailsToLoad) {
    // Expanding this child would need the same prefab again without end, so the load has to give
    // null and log the reason.
    WriteAsset("prefabs/Loop.json", R"({"name": "Loop", "children": [{"prefab": "Loop"}]})");
    EXPECT_EQ(engine().assets().Prefab("Loop"), nullptr);
    EXPECT_NE(LogText().find("contains a copy of itself"), std::string::npos);
}

}  // namespace
}  // namespace coretest
