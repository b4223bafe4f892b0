// The sound-effect service and the sound switch on a small fixture: which source starts, where
// in its clip, and which holder serves after a scene load.

#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "shell/EngineFixture.h"
#include "state/SoundPlayer.h"

namespace {

using GameStats::SoundPlayer;
using shelltest::json;

// The object's name is what a sound is asked for by, and the file is what plays; keeping them
// separate lets two holders answer the same name with different clips.
json Effect(const std::string& name, const std::string& file) {
    return {{"name", name},
            {"components",
             json::array({{{"type", "AudioSource"}, {"clip", "sound:sounds/" + file + ".wav"}}})}};
}

json Holder(json effects) {
    return {{"name", "Sounds"}, {"children", std::move(effects)}};
}

class SoundPlayerTest : public shelltest::EngineTest {
protected:
    void SetUp() override {
        // The files are written before the engine starts, since assets are read on demand once
        // scenes load.
        for (const char* file : {"Pick", "Fall", "Glue", "Button", "OtherPick"}) {
            WriteSound(file);
        }
        StartEngine();
        LoadScenes(
            {{"First", json::array({Holder({Effect("Pick", "Pick"), Effect("Fall", "Fall"),
                                            Effect("Glue", "Glue"), Effect("Button", "Button")})})},
             // A later scene with a holder of its own, which must be left alone.
             {"Second", json::array({Holder({Effect("Pick", "OtherPick")})})}});
        Frames();
    }
};

TEST_F(SoundPlayerTest, FourEffectsSkipTheirLeadInTheOthersStartAtTheBeginning) {
    SoundPlayer::PlaySound(engine().services(), "Fall");
    SoundPlayer::PlaySound(engine().services(), "Pick");
    SoundPlayer::PlaySound(engine().services(), "Glue");
    // The starts are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(audio().starts.size(), 3u);
    EXPECT_EQ(audio().starts[0].clip, "Fall");
    EXPECT_FLOAT_EQ(audio().starts[0].offset, 0.275f);
    EXPECT_EQ(audio().starts[1].clip, "Pick");
    EXPECT_FLOAT_EQ(audio().starts[1].offset, 0.0f);
    // Glue skips the same 0.275 seconds as Fall, while Pick between them starts at zero, so the
    // offset belongs to the effect and does not carry over from the previous call.
    EXPECT_FLOAT_EQ(audio().starts[2].offset, 0.275f);
    EXPECT_EQ(engine().audio().TakeJournal(), (std::vector<std::string>{"Fall", "Pick", "Glue"}));
}

TEST_F(SoundPlayerTest, AnEffectRestartsInsteadOfOverlappingItself) {
    SoundPlayer::PlaySound(engine().services(), "Pick");
    Frames();
    SoundPlayer::PlaySound(engine().services(), "Pick");
    SoundPlayer::PlaySound(engine().services(), "Button");
    ASSERT_EQ(audio().starts.size(), 3u);
    // The second Pick cuts off the first, but Button leaves it playing: only a repeat of the same
    // effect stops a voice.
    EXPECT_FALSE(audio().IsPlaying(audio().starts[0].voice));
    EXPECT_TRUE(audio().IsPlaying(audio().starts[1].voice));
    EXPECT_TRUE(audio().IsPlaying(audio().starts[2].voice));
}

TEST_F(SoundPlayerTest, TheFirstHolderServesEveryLaterScene) {
    // This first request binds the holder while the first scene is loaded; the checks after the
    // load depend on it.
    SoundPlayer::PlaySound(engine().services(), "Button");
    world().LoadScene("Second");
    Frames();
    ASSERT_EQ(world().activeScene().name, "Second");
    SoundPlayer::PlaySound(engine().services(), "Pick");
    ASSERT_EQ(audio().starts.size(), 2u);
    EXPECT_EQ(audio().starts[1].clip, "Pick");  // not the second scene's "OtherPick"

    // Once it is gone, the next request binds the holder of the scene loaded then.
    world().Destroy(*SoundPlayer::Of(engine().services()).sounds);
    // The frame lets the destruction take effect before the next request looks for a holder.
    Frames();
    SoundPlayer::PlaySound(engine().services(), "Pick");
    ASSERT_EQ(audio().starts.size(), 3u);
    EXPECT_EQ(audio().starts[2].clip, "OtherPick");
}

TEST_F(SoundPlayerTest, AMissingEffectOrHolderIsLoggedOnceAndPlaysNothing) {
    // Discards whatever was logged during set-up, so that only lines from the requests below are
    // counted.
    LogLines();
    SoundPlayer::PlaySound(engine().services(), "Thunder");
    SoundPlayer::PlaySound(engine().services(), "Thunder");
    // With the holder gone, the three requests for Pick fail for a different reason than Thunder
    // did.
    world().Destroy(Find("Sounds"));
    Frames();
    for (int i = 0; i < 3; ++i) {
        SoundPlayer::PlaySound(engine().services(), "Pick");
    }
    EXPECT_TRUE(audio().starts.empty());
    EXPECT_TRUE(engine().audio().TakeJournal().empty());
    int mentions = 0;
    for (const std::string& line : LogLines()) {
        // Adds one for each line that names the call, however often the name occurs in it.
        mentions += line.find("PlaySound") != std::string::npos;
    }
    // One line for the two Thunder requests and one for the three made without a holder, five
    // failed requests in all.
    EXPECT_EQ(mentions, 2);
}

}  // namespace
