// A level makes the next level's pictures while it plays, so the level change shows a whole
// frame at once instead of holding the last frame of the old level.

#include "engine/sdl/SdlRenderBackend.h"
#include "level_fixture.h"

namespace fieldtest {
namespace {

using engine::sdl::Rasterizing;
using engine::sdl::SdlRenderBackend;

class LevelPicturesTest : public LevelTest {
protected:
    void BeforeLevelLoads() override {
        engine().SetRenderBackend(SdlRenderBackend::CreateSoftware(
            640, 360, engine().assets(), engine().log(), Rasterizing::InBackground));
    }
    SdlRenderBackend& backend() { return dynamic_cast<SdlRenderBackend&>(engine().renderer()); }
    void DrawnFrame() { engine().Frame({}, kFrame, true); }
};

TEST_F(LevelPicturesTest, TheNextLevelShowsWholeOnItsFirstFrame) {
    StartLevel(1);
    DrawnFrame();
    backend().WaitForPictures();
    DrawnFrame();
    ASSERT_FALSE(backend().incomplete());

    world().LoadScene("level_2");
    DrawnFrame();  // draws level 1 a last time, then loads level 2
    ASSERT_EQ(world().activeScene().name, "level_2");
    DrawnFrame();
    EXPECT_FALSE(backend().incomplete());

    // Level 4 was prepared by no one: its first frame waits for its pictures.
    world().LoadScene("level_4");
    DrawnFrame();
    DrawnFrame();
    EXPECT_TRUE(backend().incomplete());
}

}  // namespace
}  // namespace fieldtest
