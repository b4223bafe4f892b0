// Each level's theme: long enough that a level does not hear the same loop over and over, and
// stereo, so the arrangement has room around the chute sounds.
#include "engine/Audio.h"
#include "field/level_fixture.h"

namespace fieldtest {
namespace {

class LevelMusicTest : public LevelTest {};

TEST_F(LevelMusicTest, EachLevelPlaysAStereoMinuteBeforeItsThemeRepeats) {
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        StartLevel(level);
        const auto* theme = Object("ThemeLoop").GetComponent<engine::AudioSource>();
        ASSERT_NE(theme, nullptr);
        ASSERT_TRUE(theme->clip);
        EXPECT_TRUE(theme->loop);
        EXPECT_EQ(theme->group, engine::SoundGroup::Music);
        EXPECT_GE(theme->clip->length(), 60.0f);
        EXPECT_EQ(theme->clip->channels, 2);
    }
}

}  // namespace
}  // namespace fieldtest
