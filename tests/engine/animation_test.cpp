/*
 * Loads animation clips from JSON and plays them on objects in a small simulated world, checking
 * what each curve does to its target. A test writes a clip file into the fixture's asset folder,
 * loads it, hands it to an object that starts it on activation, then moves time on and reads the
 * transforms, sprites and flags. The sprites a clip names must be on disk before it is loaded.
 * Playback tests mostly call Advance with chosen steps, so the expected values can be worked out
 * by hand; the last one runs whole frames, because there physics and animation have to take turns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/ContentLoaders.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "sim_fixture.h"

namespace {

using engine::Animation;
using engine::AnimationClipRef;
using engine::AnimationCurve;
using engine::GameObject;
using engine::SpriteRenderer;
using simtest::ContactLog;

constexpr float kFrame = 1.0f / 60.0f;

class AnimationTest : public simtest::SimTest {
protected:
    // The two images differ in size, so a loaded sprite can be told by its width. They are written
    // here, ahead of any clip, since loading a clip looks up its sprites and fails on a missing
    // one.
    AnimationTest() {
        WriteAsset("sprites/a.svg", Svg(100, 50));
        WriteAsset("sprites/b.svg", Svg(20, 20));
    }
    static std::string Svg(int w, int h) {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) +
               "\" height=\"" + std::to_string(h) + "\"></svg>";
    }
    // The argument names the file, while the clip's own name comes from the JSON and may differ. A
    // failed load is reported with EXPECT, as ASSERT cannot be used in a function that returns a
    // value, so the caller may get null.
    AnimationClipRef Clip(const std::string& name, const std::string& json) {
        WriteAsset("clips/" + name + ".json", json);
        std::string error;
        AnimationClipRef clip = engine::LoadAnimationClip(assets() / "clips" / (name + ".json"),
                                                          engine().assets(), error);
        EXPECT_TRUE(clip) << error;
        return clip;
    }
    // An object that starts `clip` when it is switched on.
    Animation& Player(GameObject& object, AnimationClipRef clip) {
        // Switched off while the component is set up, so that it does not come on without a clip.
        // The later SetActive(true) is what starts playback, as it would be for an object enabled
        // in the game.
        object.SetActive(false);
        auto& animation = object.AddComponent<Animation>();
        animation.clips.push_back(clip);
        animation.clip = clip;
        object.SetActive(true);
        return animation;
    }
    static float X(const GameObject& o) { return o.transform().localPosition().x; }
};

// Covers the forms a clip file may take: a comment inside the JSON, flags given as numbers or as
// true and false, a null sprite, and curves aimed at the object itself or at a child path.
TEST_F(AnimationTest, ReadsClipFiles) {
    AnimationClipRef clip = Clip("LD_level1", R"({
        // the roll down the left lower chute
        "name": "LD", "length": 3.0, "loop": false,
        "curves": [
            {"path": "", "property": "position.x", "keys": [[0, -9.4], [2.4, -3.4]]},
            {"path": "", "property": "simulated", "keys": [[0, 1], [2.4, false], [2.9, true]]},
            {"path": "Egg", "property": "sprite", "keys": [[0, "sprite:a.svg"], [1, null]]},
            {"path": "Egg/Shine", "property": "rotation", "interpolation": "step",
             "keys": [[0, 0], [1, 90]]}
        ]})");
    ASSERT_TRUE(clip);
    // The name field wins over the file name, LD_level1.
    EXPECT_EQ(clip->name, "LD");
    EXPECT_FLOAT_EQ(clip->length, 3);
    EXPECT_FALSE(clip->loop);
    ASSERT_EQ(clip->curves.size(), 4u);
    EXPECT_EQ(clip->curves[0].property, AnimationCurve::Property::PositionX);
    EXPECT_FALSE(clip->curves[0].step);
    EXPECT_FLOAT_EQ(clip->curves[0].keys[1].value, -3.4f);
    EXPECT_TRUE(clip->curves[1].step);  // flags always step
    // false and true are stored as 0 and 1, in the same float as any other key value.
    EXPECT_FLOAT_EQ(clip->curves[1].keys[1].value, 0);
    EXPECT_FLOAT_EQ(clip->curves[1].keys[2].value, 1);
    // The sprite is resolved at load time: the key holds the image from the sprites folder, and
    // its width of 100 shows that it is a.svg. A null key holds no sprite.
    ASSERT_TRUE(clip->curves[2].keys[0].sprite);
    EXPECT_EQ(clip->curves[2].keys[0].sprite->nativeWidth, 100);
    EXPECT_FALSE(clip->curves[2].keys[1].sprite);
    EXPECT_EQ(clip->curves[3].path, "Egg/Shine");
    EXPECT_TRUE(clip->curves[3].step);

    // Without a length the clip lasts up to its last key.
    EXPECT_FLOAT_EQ(
        Clip("short", R"({"curves": [{"property": "scale.x", "keys": [[0, 1], [0.7, 2]]}]})")
            ->length,
        0.7f);
}

// A failed load returns null and an error that names both the file and the spot, so that someone
// editing content can find it.
TEST_F(AnimationTest, BadClipFilesNameTheFileAndThePlace) {
    struct Case {
        std::string json;
        const char* where;
    };
    // The spot is a path into the JSON, counted from 0. In /curves/0/keys/2/0 it is the time of
    // the third key, 0.5, which comes after a key at 1: times may not run backwards. A misspelt
    // field is refused instead of ignored, and a missing property points at its curve.
    const std::vector<Case> cases = {
        {R"({"curves": [)", "not valid JSON"},
        // Found by fuzzing: a number no type holds escaped the reader as an exception.
        {R"({"length": 777777777e7777777777777777777777777777, "curves": []})", "number overflow"},
        // Nested past any content file: what walks the value afterwards would recurse as deep.
        {"{\"curves\": " + std::string(20000, '[') + std::string(20000, ']') + "}",
         "nest deeper than 256 levels"},
        {R"({"name": "x"})", "/curves"},
        {R"({"name": "x", "lenght": 1, "curves": []})", "/lenght"},
        {R"({"curves": [{"property": "position.w", "keys": []}]})", "/curves/0/property"},
        {R"({"curves": [{"keys": []}]})", "/curves/0"},
        {R"({"curves": [{"property": "rotation", "interpolation": "cubic", "keys": []}]})",
         "/curves/0/interpolation"},
        {R"({"curves": [{"property": "rotation", "keys": [[0, 1], [1, 2], [0.5, 3]]}]})",
         "/curves/0/keys/2/0"},
        {R"({"curves": [{"property": "rotation", "keys": [[0]]}]})", "/curves/0/keys/0"},
        {R"({"curves": [{"property": "color.a", "keys": [[0, "x"]]}]})", "/curves/0/keys/0/1"},
        {R"({"curves": [{"property": "sprite", "keys": [[0, "sprite:none.svg"]]}]})",
         "/curves/0/keys/0/1"},
    };
    for (const Case& c : cases) {
        WriteAsset("clips/bad.json", c.json);
        // A fresh string for each case, so text left from the one before cannot satisfy the
        // checks.
        std::string error;
        EXPECT_FALSE(
            engine::LoadAnimationClip(assets() / "clips/bad.json", engine().assets(), error));
        EXPECT_NE(error.find("clips/bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(
        engine::LoadAnimationClip(assets() / "clips/missing.json", engine().assets(), error));
    EXPECT_NE(error.find("clips/missing.json"), std::string::npos) << error;
}

// The empty path is the object that holds the animation, and Body and Flag are found as its
// children. Position and alpha are blended between keys; sprite and active switch over when their
// key is reached.
TEST_F(AnimationTest, OnceClipAppliesItsLastKeysAndStops) {
    AnimationClipRef clip = Clip("once", R"({"length": 1, "curves": [
        {"property": "position.x", "keys": [[0, 0], [1, 2]]},
        {"path": "Body", "property": "color.a", "keys": [[0, 1], [1, 0]]},
        {"path": "Body", "property": "sprite", "keys": [[0, "a.svg"], [0.5, "b.svg"]]},
        {"path": "Flag", "property": "active", "keys": [[0, 1], [0.5, 0]]}]})");
    GameObject& root = Object("Root");
    GameObject& body = Object("Body", {}, &root);
    auto& sprite = body.AddComponent<SpriteRenderer>();
    GameObject& flag = Object("Flag", {}, &root);
    Animation& animation = Player(root, clip);
    ASSERT_TRUE(animation.isPlaying());

    // A quarter of the way: x is 0.25 of 2 = 0.5 and alpha is 1 - 0.25 = 0.75. The keys at 0.5 are
    // not reached yet, so sprite and flag keep their first values.
    animation.Advance(0.25f);
    EXPECT_FLOAT_EQ(X(root), 0.5f);
    EXPECT_FLOAT_EQ(sprite.color.a, 0.75f);
    EXPECT_EQ(sprite.sprite->path, "a.svg");
    EXPECT_TRUE(flag.activeSelf());

    // Time is now 0.75, so x is 1.5, and both keys at 0.5 have taken effect.
    animation.Advance(0.5f);
    EXPECT_FLOAT_EQ(X(root), 1.5f);
    EXPECT_EQ(sprite.sprite->path, "b.svg");
    EXPECT_FALSE(flag.activeSelf());
    EXPECT_TRUE(animation.isPlaying());

    animation.Advance(0.5f);  // past the end: the last keys, exactly
    EXPECT_FLOAT_EQ(X(root), 2);
    EXPECT_FLOAT_EQ(sprite.color.a, 0);
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_EQ(animation.playingClip(), nullptr);

    // A finished clip lets go of its targets: a position set by hand stays, even when time is
    // advanced further.
    root.transform().SetLocalPosition({5, 0, 0});
    animation.Advance(0.5f);
    EXPECT_FLOAT_EQ(X(root), 5);
    EXPECT_FALSE(animation.isPlaying());
}

// After 0.75 and another 0.5 the time is 1.25, which wraps to 0.25. The step curve shows the last
// key passed, so it reads 90 at 0.75 and is back to 0 after the wrap, with no blend in between.
TEST_F(AnimationTest, LoopClipsWrapAndStepCurvesHold) {
    AnimationClipRef clip = Clip("loop", R"({"length": 1, "loop": true, "curves": [
        {"property": "position.x", "keys": [[0, 0], [1, 1]]},
        {"property": "rotation", "interpolation": "step", "keys": [[0, 0], [0.5, 90]]}]})");
    GameObject& root = Object("Root");
    Animation& animation = Player(root, clip);
    animation.Advance(0.75f);
    EXPECT_FLOAT_EQ(X(root), 0.75f);
    EXPECT_FLOAT_EQ(root.transform().localRotation(), 90);
    animation.Advance(0.5f);
    EXPECT_NEAR(X(root), 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(root.transform().localRotation(), 0);
    EXPECT_TRUE(animation.isPlaying());
}

// The clip field only says what the next plain Play will start. The clip that is running goes on
// until then.
TEST_F(AnimationTest, SettingClipChangesNothingUntilTheNextPlay) {
    AnimationClipRef right = Clip("right", R"({"name": "Right", "length": 1, "curves": [
        {"property": "position.x", "keys": [[0, 0], [1, 1]]}]})");
    AnimationClipRef up = Clip("up", R"({"name": "Up", "length": 1, "curves": [
        {"property": "position.y", "keys": [[0, 0], [1, 1]]}]})");
    GameObject& root = Object("Root");
    Animation& animation = Player(root, right);
    animation.clips.push_back(up);

    animation.clip = up;
    animation.Advance(0.5f);
    EXPECT_EQ(animation.playingClip(), right.get());
    EXPECT_FLOAT_EQ(X(root), 0.5f);
    EXPECT_FLOAT_EQ(root.transform().localPosition().y, 0);

    // Play starts the new clip at time 0 at once. It puts nothing back: x stays at 0.5, where
    // Right left it, because Up has no curve for x.
    animation.Play();
    EXPECT_EQ(animation.playingClip(), up.get());
    EXPECT_FLOAT_EQ(animation.playTime(), 0);
    animation.Advance(0.25f);
    EXPECT_FLOAT_EQ(root.transform().localPosition().y, 0.25f);
    EXPECT_FLOAT_EQ(X(root), 0.5f);

    // Play with a name looks through the clips list, by the name in the JSON, and also sets the
    // clip field. An unknown name returns false and leaves the running clip alone.
    EXPECT_TRUE(animation.Play("Right"));
    EXPECT_EQ(animation.clip, right);
    EXPECT_FALSE(animation.Play("Left"));
    EXPECT_EQ(animation.playingClip(), right.get());

    animation.Stop();
    EXPECT_FALSE(animation.isPlaying());
}

// Switching the object off ends playback instead of pausing it: after half a second of play,
// switching it on again begins at 0, not at 0.5.
TEST_F(AnimationTest, PlaysFromItsStartWheneverTheObjectIsEnabled) {
    AnimationClipRef clip = Clip("move", R"({"length": 1, "curves": [
        {"property": "position.x", "keys": [[0, 0], [1, 1]]}]})");
    GameObject& root = Object("Root");
    Animation& animation = Player(root, clip);
    animation.Advance(0.5f);
    root.SetActive(false);
    EXPECT_FALSE(animation.isPlaying());
    root.SetActive(true);
    EXPECT_TRUE(animation.isPlaying());
    EXPECT_FLOAT_EQ(animation.playTime(), 0);

    // Read when the object is enabled, so it needs a switch off and on to show.
    animation.playAutomatically = false;
    root.SetActive(false);
    root.SetActive(true);
    EXPECT_FALSE(animation.isPlaying());
}

// The roll of a catchable item: solid, then a trigger, then out of the simulation for a while,
// then back in.
TEST_F(AnimationTest, ClipTogglesSimulatedAndTriggerFlags) {
    // The phases are solid up to 0.25 s, trigger up to 0.5, out of the simulation up to 0.75, then
    // back in and still a trigger. The checks below look once into each phase.
    AnimationClipRef clip = Clip("roll", R"({"length": 1, "curves": [
        {"property": "isTrigger", "keys": [[0, 0], [0.25, 1]]},
        {"property": "simulated", "keys": [[0, 1], [0.5, 0], [0.75, 1]]}]})");
    // Neither object is moved after it is made, so the two boxes overlap throughout. Changes in
    // the contact count therefore come from the flags, not from movement.
    GameObject& basket = Object("Basket");
    basket.AddComponent<engine::BoxCollider2D>();
    basket.AddComponent<engine::Rigidbody2D>();
    auto& log = basket.AddComponent<ContactLog>();
    GameObject& item = Object("Item");
    auto& collider = item.AddComponent<engine::BoxCollider2D>();
    auto& body = item.AddComponent<engine::Rigidbody2D>();
    Animation& animation = Player(item, clip);

    // contacts is the running total of touches the basket has logged, not how many it has now.
    struct Seen {
        bool trigger, simulated, queried;
        std::size_t contacts;
    };
    // Runs until the clip reaches the given time or ends, then one frame more. Physics steps
    // before the players within a frame, so flags set in the last frame are first seen by the next
    // step. The extra frame takes the time at most 2/60 s past the target: 0.2 ends by about
    // 0.233, still before the change at 0.25.
    auto frameAt = [&](float until) {
        // Whole frames: the physics step, then the players.
        while (animation.playTime() < until && animation.isPlaying()) {
            Frames(1);
        }
        Frames(1);
        engine::Collider2D* hit = engine().physics().OverlapPoint({0.4f, 0.4f});
        return Seen{collider.isTrigger, body.simulated, hit == &collider, log.touched.size()};
    };
    // The basket is drawn below the item: the query finds the item while it takes part.
    basket.AddComponent<SpriteRenderer>().sortingOrder = 0;
    item.AddComponent<SpriteRenderer>().sortingOrder = 1;

    Seen s = frameAt(0.2f);
    EXPECT_FALSE(s.trigger);
    EXPECT_TRUE(s.simulated && s.queried);
    EXPECT_EQ(s.contacts, 1u);
    s = frameAt(0.45f);
    EXPECT_TRUE(s.trigger && s.simulated && s.queried);
    EXPECT_EQ(s.contacts, 1u);  // becoming a trigger is not a new touch
    // While out of the simulation the item is not found by the point query, and leaving adds
    // nothing to the log.
    s = frameAt(0.7f);
    EXPECT_FALSE(s.simulated || s.queried);
    EXPECT_EQ(s.contacts, 1u);
    // The clip lasts 1 s, so a target of 2 is never reached and the loop ends because playback
    // does. The last key values stay on the components.
    s = frameAt(2);
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_TRUE(s.trigger && s.simulated && s.queried);
    EXPECT_EQ(s.contacts, 2u);  // back in the simulation while touching: a new touch
    EXPECT_EQ(log.touched.back(), "Item");
}

}  // namespace
