// A level makes the next level's pictures shortly before the change, so the change shows a
// whole frame at once instead of holding the last frame of the old level.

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
    void DrawnFrame() { Frames(1); }
};

TEST_F(LevelPicturesTest, TheNextLevelIsPreparedAFewPointsBeforeItLoads) {
    struct Case {
        int scores;
        bool wholeAtOnce;
    };
    // Far from the change nothing is made yet (no memory held for a level minutes away);
    // five points before it, the next level's first frame has every picture.
    for (const Case c : {Case{0, false}, Case{195, true}}) {
        startRun.scores = c.scores;
        StartLevel(1);
        DrawnFrame();
        backend().WaitForPictures();
        DrawnFrame();
        ASSERT_FALSE(backend().incomplete());
        backend().WaitForPictures();

        world().LoadScene("level_2");
        DrawnFrame();  // draws level 1 a last time, then loads level 2
        ASSERT_EQ(world().activeScene().name, "level_2");
        DrawnFrame();
        EXPECT_EQ(backend().incomplete(), !c.wholeAtOnce) << "at " << c.scores;
    }
}

}  // namespace
}  // namespace fieldtest
