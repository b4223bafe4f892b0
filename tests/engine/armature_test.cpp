/*
 * Loads one small figure from JSON and checks how its bones, slots and animations are read, played
 * and posed. The tests go through the fixture: Load writes the text to an asset file and reads it
 * back with the engine's loader, and Figure puts the result on an object and wakes it. Playback
 * has no frame loop here; the tests move time on themselves with Advance and then look at the
 * player or the pose.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Armature.h"
#include "engine/ContentLoaders.h"
#include "sim_fixture.h"

namespace {

using engine::Armature;
using engine::ArmatureDataRef;
using engine::GameObject;

// The gaps and the odd order matter to the tests below. The slots are listed out of draw order so
// that sorting shows, and "hit" leaves out playTimes and some key values so that the defaults
// show.
constexpr const char* kFigure = R"({
    "name": "wolf_hit",
    "bones": [
        {"name": "root", "parent": null, "position": [0, 0]},
        {"name": "arm", "parent": "root", "position": [1, 0], "rotation": 90},
        {"name": "hand", "parent": "arm", "position": [2, 0], "scale": [2, 2]}
    ],
    "slots": [
        {"name": "glove", "bone": "hand", "sprite": "sprite:glove.svg", "offset": [0.5, 0], "order": 2},
        {"name": "body", "bone": "root", "order": 0},
        {"name": "sleeve", "bone": "arm", "rotation": 45, "order": 1}
    ],
    "animations": [
        {"name": "idle", "duration": 1, "playTimes": 0, "tracks": []},
        {"name": "kaboom", "duration": 1, "playTimes": 3,
         "tracks": [{"bone": "arm", "keys": [{"t": 0, "rotation": 0}, {"t": 1, "rotation": -90}]}]},
        {"name": "hit", "duration": 0.5,
         "tracks": [{"bone": "root", "keys": [{"t": 0}, {"t": 0.5, "position": [0, 1]}]}]}
    ]
})";

class ArmatureTest : public simtest::SimTest {
protected:
    // The glove slot names this sprite, so the picture must be on disk before a figure is loaded.
    // Its width of 40 is what the reading test expects as nativeWidth.
    ArmatureTest() {
        WriteAsset("sprites/glove.svg",
                   R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"></svg>)");
    }
    // Each call overwrites the same file, which is why the bad-file test can look for one path in
    // all its errors. The result tests as false when loading fails.
    ArmatureDataRef Load(const std::string& json, std::string& error) {
        WriteAsset("armatures/figure.json", json);
        return engine::LoadArmatureData(assets() / "armatures/figure.json", engine().assets(),
                                        error);
    }
    Armature& Figure(GameObject& object, const std::string& defaultAnimation = "") {
        std::string error;
        ArmatureDataRef data = Load(kFigure, error);
        // An ASSERT returns from the function without a value, which a function returning a
        // reference cannot do. Bad data is therefore only recorded as a failure and the set-up
        // goes on.
        EXPECT_TRUE(data) << error;
        // The object is off while the component is added, so its data and default animation are
        // already in place when SetActive(true) enables it.
        object.SetActive(false);
        auto& armature = object.AddComponent<Armature>();
        armature.armature = data;
        armature.defaultAnimation = defaultAnimation;
        object.SetActive(true);
        return armature;
    }
};

TEST_F(ArmatureTest, ReadsBonesSlotsAndAnimationsByName) {
    std::string error;
    ArmatureDataRef data = Load(kFigure, error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->name, "wolf_hit");
    ASSERT_EQ(data->bones.size(), 3u);
    // Names become indexes into the bones list, with -1 for no parent: "hand" names "arm", which
    // is second, so it gets 1.
    EXPECT_EQ(data->bones[0].parent, -1);
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_FLOAT_EQ(data->bones[1].rotation, 90);
    ASSERT_EQ(data->slots.size(), 3u);
    // The data keeps the slots in file order, so the glove is still first despite its order of 2.
    // Pose does the sorting.
    EXPECT_EQ(data->slots[0].bone, 2);
    ASSERT_TRUE(data->slots[0].sprite);
    EXPECT_EQ(data->slots[0].sprite->nativeWidth, 40);
    ASSERT_EQ(data->animations.size(), 3u);
    EXPECT_EQ(data->animations[0].playTimes, 0);
    EXPECT_EQ(data->animations[1].playTimes, 3);
    EXPECT_EQ(data->animations[2].playTimes, 1);  // the default: once
    EXPECT_EQ(data->animations[1].tracks[0].bone, 1);
    // Missing key values keep the rest pose.
    const auto& key = data->animations[2].tracks[0].keys[0];
    EXPECT_FLOAT_EQ(key.rotation, 0);
    EXPECT_FLOAT_EQ(key.scale.x, 1);
}

TEST_F(ArmatureTest, BadArmatureFilesNameTheFileAndThePlace) {
    struct Case {
        const char* json;
        const char* where;
    };
    // One broken rule per row: no bones, a parent listed after its child, a repeated bone name, an
    // unknown bone, a negative playTimes, a key without "t", and an unknown field.
    const std::vector<Case> cases = {
        {R"({"bones": [], "slots": [], "animations": []})", "/bones"},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}], "slots": [], "animations": []})",
         "/bones/0/parent"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}], "slots": [], "animations": []})",
         "/bones/1/name"},
        {R"({"bones": [{"name": "a"}], "slots": [{"bone": "z"}], "animations": []})",
         "/slots/0/bone"},
        {R"({"bones": [{"name": "a"}], "slots": [], "animations": [{"name": "x", "playTimes": -2}]})",
         "/animations/0/playTimes"},
        {R"({"bones": [{"name": "a"}], "slots": [], "animations": [{"name": "x", "tracks": [{"bone": "a", "keys": [{"rotation": 1}]}]}]})",
         "/animations/0/tracks/0/keys/0"},
        {R"({"bones": [{"name": "a", "colour": 1}], "slots": [], "animations": []})",
         "/bones/0/colour"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Load(c.json, error));
        EXPECT_NE(error.find("armatures/figure.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }
}

TEST_F(ArmatureTest, PlayCountsOnceWithoutEndOrAsStored) {
    struct Case {
        const char* animation;
        int count;
        int resolved;
        float stopsAfter;  // 0: never
    };
    // A count of 0 loops without end, a positive one overrides the file, and -1 takes the stored
    // value: "kaboom" stores 3 plays of 1 s, so it stops after 3 s. All rows share one player, so
    // Play must also clear the loops counted in the row before.
    const std::vector<Case> cases = {
        {"kaboom", 1, 1, 1.0f}, {"kaboom", 0, 0, 0},  {"kaboom", -1, 3, 3.0f},
        {"idle", -1, 0, 0},     {"hit", -1, 1, 0.5f}, {"kaboom", 2, 2, 2.0f},
    };
    GameObject& object = Object("Wolf");
    Armature& armature = Figure(object);
    auto& player = armature.animation();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " × " + std::to_string(c.count));
        ASSERT_TRUE(player.Play(c.animation, c.count));
        EXPECT_EQ(player.lastAnimationName(), c.animation);
        EXPECT_EQ(player.playTimes(), c.resolved);
        float played = 0;
        // The ten-second cap is what ends the endless rows. Their animations last 1 s, so at least
        // 9 loops are complete by then, even if rounding holds back the tenth.
        while (player.isPlaying() && played < 10) {
            armature.Advance(0.1f);
            played += 0.1f;
        }
        if (c.stopsAfter > 0) {
            // The end is noticed only on a whole 0.1 s step, and rounding may cost one more, so
            // the tolerance is just over one step.
            EXPECT_NEAR(played, c.stopsAfter, 0.11f);
            EXPECT_EQ(player.completedLoops(), c.resolved);
        } else {
            EXPECT_TRUE(player.isPlaying());
            EXPECT_GE(player.completedLoops(), 9);
        }
    }
    // An unknown name is refused and leaves the player's last name as the final row set it.
    EXPECT_FALSE(player.Play("dance"));
    EXPECT_EQ(player.lastAnimationName(), "kaboom");
}

TEST_F(ArmatureTest, DefaultAnimationStartsOnEnableUnlessAnotherStartedFirst) {
    GameObject& object = Object("Wolf");
    Armature& armature = Figure(object, "idle");
    EXPECT_TRUE(armature.animation().isPlaying());
    EXPECT_EQ(armature.animation().lastAnimationName(), "idle");

    object.SetActive(false);
    EXPECT_FALSE(armature.animation().isPlaying());
    // Play works while the object is off, and enabling must then leave this choice alone instead
    // of starting "idle" over it.
    armature.animation().Play("kaboom");  // as a reaction component earlier on the object does
    object.SetActive(true);
    EXPECT_EQ(armature.animation().lastAnimationName(), "kaboom");
}

TEST_F(ArmatureTest, PoseChainsBonesSlotsAndTheObjectTransform) {
    GameObject& object = Object("Wolf", {10, 0});
    object.transform().SetLocalScale({2, 2, 1});
    Armature& armature = Figure(object);
    const auto pose = armature.Pose();
    ASSERT_EQ(pose.size(), 3u);
    // Draw order by slot order.
    EXPECT_EQ(pose[0].slot->name, "body");
    EXPECT_EQ(pose[1].slot->name, "sleeve");
    EXPECT_EQ(pose[2].slot->name, "glove");
    // The arm points up from (1, 0); the hand sits 2 up it, doubled; the glove's offset is
    // doubled by the hand and the object.
    const auto& glove = pose[2];
    // The arm's quarter turn sends the glove's sideways offset upwards, so x stays at 12 and y
    // becomes 2 * (2 + 1) = 6.
    EXPECT_NEAR(glove.position.x, 10 + 2 * 1, 1e-4f);
    EXPECT_NEAR(glove.position.y, 2 * (2 + 0.5f * 2), 1e-4f);
    EXPECT_NEAR(glove.rotation, 90, 1e-3f);
    EXPECT_NEAR(glove.scale.x, 4, 1e-4f);
    // The sleeve's own 45 is added to the arm's 90.
    EXPECT_NEAR(pose[1].rotation, 135, 1e-3f);

    // Half-way through "kaboom" the arm has turned back by 45 degrees.
    armature.animation().Play("kaboom", 1);
    // Key rotations are added to the rest pose: half-way from 0 to -90 is -45, which leaves the
    // arm at 45, and the sleeve's own 45 makes 90.
    armature.Advance(0.5f);
    EXPECT_NEAR(armature.Pose()[1].rotation, 90, 1e-3f);
}

}  // namespace
