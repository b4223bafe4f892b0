// A replay's bytes carry every frame's input exactly, and anything else is refused with a reason
// instead of being played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay/Player.h"
#include "replay/ReplayCodec.h"
#include "replay/ReplayText.h"

namespace {

using engine::InputEvents;
using engine::Key;
using engine::PadButton;

// Only frames of unusual length need to pass a delta; the rest take the fixed frame time.
replay::FrameInput At(long frame, InputEvents events, float delta = replay::kFrameSeconds) {
    return {frame, events, delta};
}

// A short run with one of each kind of input: taps on whole, quarter and odd pixels, a held
// key, a pad button, a focus loss, a long frame.
replay::Replay Sample() {
    replay::Replay r;
    r.version = EGGCHUTE_VERSION;
    r.start.scene = "classic/level_2";
    // The seed uses the full 64 bits with the top one set, so a codec that narrowed it to 32 bits
    // would return another number.
    r.start.seed = 0xfedcba9876543210ull;
    r.start.gameA = false;
    r.start.scores = 100;
    r.start.fouls = 2;
    r.start.record = 0;
    // The many decimals do not fit a float, and the test compares for equality, so the time has to
    // travel as a full double.
    r.start.time = 12.345678901234;
    r.start.realTime = 13.5;
    r.start.timeScale = 0.75f;
    r.start.language = "English";
    r.end = {180, 3, 3};
    // The frames run from 0 to 899, so the last input below falls on the very last frame. A
    // smaller count would leave inputs past the end, which Decode refuses.
    r.frames = 900;
    InputEvents tap;
    tap.pointerDown = tap.pointerHeld = tap.pointerMoved = true;
    tap.pointer = {480, 810.25f};
    InputEvents release = tap;
    release.pointerDown = release.pointerHeld = release.pointerMoved = false;
    release.pointerUp = true;
    InputEvents odd = tap;
    // Neither coordinate is a whole number of quarter pixels and one is negative, so rounding to a
    // coarse grid or dropping the sign would show.
    odd.pointer = {1.0f / 3.0f, -7.1f};
    InputEvents key;
    key.pointer = odd.pointer;
    key.keyDown[std::size_t(Key::Left)] = key.keyHeld[std::size_t(Key::Left)] = true;
    InputEvents pad = key;
    // Only the press is cleared. The Left key stays held in this and the next event, both copied
    // from the one before, until the release at frame 899.
    pad.keyDown = {};
    pad.padDown[std::size_t(PadButton::RightTrigger)] = true;
    pad.padHeld[std::size_t(PadButton::RightTrigger)] = true;
    InputEvents lost = pad;
    lost.padDown = {};
    lost.focusChange = -1;
    // Inputs are listed in rising frame order, and frames between them are left to the player to
    // fill in. Indexes matter to the code that edits this sample: 6 is frame 500 and 7 is frame
    // 501.
    r.inputs = {At(0, tap),          At(1, release),      At(40, odd),
                At(41, release),     At(300, key),        At(302, pad),
                At(500, lost, 0.2f), At(501, lost, 0.2f), At(899, release)};
    // The focus is lost on frame 500 alone. Frame 501 repeats the held state and the long delta
    // without a second loss.
    r.inputs[7].events.focusChange = 0;
    return r;
}

// Steps the player until Next returns false, which turns the sparse inputs into one entry per
// frame. Comparing these lists checks what a game would receive and not how the inputs are stored.
std::vector<std::pair<InputEvents, float>> Frames(const replay::Replay& r) {
    std::vector<std::pair<InputEvents, float>> frames;
    replay::Player player(r);
    InputEvents e;
    float delta = 0;
    while (player.Next(e, delta)) {
        frames.emplace_back(e, delta);
    }
    return frames;
}

// Compares field by field and without tolerance, since a replay must be exact. A field added to
// InputEvents has to be added here too, or its loss would go unnoticed.
bool SameEvents(const InputEvents& a, const InputEvents& b) {
    return a.pointerDown == b.pointerDown && a.pointerUp == b.pointerUp &&
           a.pointerHeld == b.pointerHeld && a.pointerMoved == b.pointerMoved &&
           a.pointer == b.pointer && a.keyDown == b.keyDown && a.keyUp == b.keyUp &&
           a.keyHeld == b.keyHeld && a.padDown == b.padDown && a.padUp == b.padUp &&
           a.padHeld == b.padHeld && a.focusChange == b.focusChange;
}

TEST(ReplayCodec, EveryFrameComesBackAsItWas) {
    const replay::Replay original = Sample();
    std::string error;
    // The trip goes through the text form as well as the bytes, as a saved replay does.
    const auto bytes = replay::FromCode(replay::ToCode(replay::Encode(original)), error);
    ASSERT_TRUE(bytes) << error;
    const auto decoded = replay::Decode(*bytes, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->start.scene, "classic/level_2");
    EXPECT_EQ(decoded->start.seed, original.start.seed);
    EXPECT_EQ(decoded->start.time, original.start.time);
    EXPECT_EQ(decoded->start.record, 0);
    EXPECT_EQ(decoded->end.scores, 180);
    EXPECT_EQ(decoded->end.level, 3);
    const auto want = Frames(original), got = Frames(*decoded);
    ASSERT_EQ(got.size(), 900u);
    for (std::size_t i = 0; i < want.size(); ++i) {
        ASSERT_TRUE(SameEvents(want[i].first, got[i].first)) << "frame " << i;
        ASSERT_EQ(want[i].second, got[i].second) << "frame " << i;
    }
    // Between inputs the held key and the long frame carry on.
    EXPECT_TRUE(got[350].first.keyHeld[std::size_t(Key::Left)]);
    EXPECT_FALSE(got[350].first.keyDown[std::size_t(Key::Left)]);
    EXPECT_EQ(got[700].second, 0.2f);
}

// The change is made before encoding, so the checksum fits the altered content. Decode must then
// refuse it for what it says, not for damage.
std::string Reencoded(void (*change)(replay::Replay&)) {
    replay::Replay r = Sample();
    change(r);
    return replay::Encode(r);
}

TEST(ReplayCodec, RefusesWhatIsNotAWholeReplayOfThisBuild) {
    const std::string good = replay::Encode(Sample());
    std::string flipped = good;
    // One flipped bit in the middle leaves the length and the header intact, so only the checksum
    // can catch it.
    flipped[flipped.size() / 2] ^= 0x10;
    std::string otherFormat = good;
    // The fourth byte carries the format number, which the message is expected to repeat.
    otherFormat[3] = 9;
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty", "", "not a replay"},
        {"another file", "PNG\x0d\x0a", "not a replay"},
        {"another format", otherFormat, "format 9"},
        {"cut short", good.substr(0, good.size() - 9), "checksum"},
        {"header only", good.substr(0, 6), "truncated"},
        {"a byte changed", flipped, "checksum"},
        {"oversized", std::string(replay::kMostBytes + 1, 'E'), "too large"},
        {"inputs past its end", Reencoded([](replay::Replay& r) { r.frames = 10; }), "past"},
        {"not a level", Reencoded([](replay::Replay& r) { r.start.scene = "Splash"; }),
         "not a level"},
        {"a long name", Reencoded([](replay::Replay& r) { r.start.language.assign(40, 'x'); }),
         "out of range"},
        {"a frame of no length",
         Reencoded([](replay::Replay& r) { r.inputs[6].realDelta = -1.0f; }), "out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(replay::Decode(c.bytes, error));
        // Each case must fail for its own reason, so a refusal by some other check does not pass.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(ReplayCodec, ARunOfAnotherVersionIsNamedNotPlayed) {
    replay::Replay r = Sample();
    // An empty string means the versions agree; otherwise the text names the version of the
    // replay.
    EXPECT_EQ(replay::CheckVersion(r, EGGCHUTE_VERSION), "");
    r.version = "0.9.0";
    EXPECT_NE(replay::CheckVersion(r, EGGCHUTE_VERSION).find("version 0.9.0"), std::string::npos);
}

TEST(ReplayText, CodesAreUrlSafeAndStrayCharactersRefused) {
    const std::string bytes = replay::Encode(Sample());
    const std::string code = replay::ToCode(bytes);
    EXPECT_EQ(
        code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
        std::string::npos);
    std::string error;
    // Space around a code is ignored, but a stray character inside or after it is not.
    EXPECT_EQ(replay::FromCode("  " + code + "\n", error), bytes);
    // The plus and equals signs belong to ordinary Base64 and not to this alphabet. The last case
    // uses valid letters but is too long: four characters carry three bytes, so twice kMostBytes
    // characters would give one and a half times the limit.
    for (const std::string& bad : {code.substr(0, 10) + "+" + code.substr(10), code + "=",
                                   std::string(replay::kMostBytes * 2, 'A')}) {
        EXPECT_FALSE(replay::FromCode(bad, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
