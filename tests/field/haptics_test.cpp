// The buzz in the player's hands: a miss, a caught bomb or lightning ball, a new level.
#include <vector>

#include "engine/Platform.h"
#include "engine/Store.h"
#include "field/level_fixture.h"

namespace fieldtest {
namespace {

// Records the length in milliseconds of each buzz the game asks for, then hands pooled items
// straight to the field's Picked and Fallen and compares the whole list. Comparing whole lists
// also catches a second, unwanted buzz. Every case starts a fresh level and clears the list first,
// so that nothing carries over from the case before.
class HapticsTest : public LevelTest {
protected:
    std::vector<int> buzzes;

    // The setting and the vibrator belong to the engine StartLevel has just made, so they come
    // after it. Launches are stopped before the instructions close, because the first item would
    // come in the very next frame.
    void StartBuzzing(int level, bool vibration) {
        StartLevel(level);
        engine().store().SetInt(GameStats::Keys::Vibration, vibration ? 1 : 0);
        engine().platform().SetVibrator([this](int ms) { buzzes.push_back(ms); });
        NoLaunches();
        CloseInstructions();
    }
    engine::GameObject* Pooled(const std::string& name) {
        for (auto& item : field().eggsOnScene) {
            if (item->name() == name) {
                return item.get();
            }
        }
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }
};

TEST_F(HapticsTest, ALostLifeAndANewLevelBuzzUnlessVibrationIsOff) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "vibration on" : "vibration off");
        const std::vector<int> none;
        const std::vector<int> lost{160};

        buzzes.clear();
        StartBuzzing(1, on);
        field().Fallen(*Pooled("Egg(Clone)"));
        EXPECT_EQ(buzzes, on ? lost : none) << "a broken egg";

        for (const char* hazard : {"Bomb(Clone)", "Lightning(Clone)"}) {
            buzzes.clear();
            StartBuzzing(1, on);
            field().Picked(*Pooled(hazard));
            EXPECT_EQ(buzzes, on ? lost : none) << hazard;
        }

        // What costs nothing buzzes nothing.
        buzzes.clear();
        StartBuzzing(1, on);
        field().Picked(*Pooled("Egg(Clone)"));
        field().Fallen(*Pooled("Bomb(Clone)"));
        field().Picked(*Pooled("Heart(Clone)"));
        Frames(2);
        EXPECT_EQ(buzzes, none);

        buzzes.clear();
        startRun.scores = 199;
        StartBuzzing(1, on);
        field().Picked(*Pooled("Egg(Clone)"));
        Frames(1);
        ASSERT_EQ(world().activeScene().name, "level_2");
        EXPECT_EQ(buzzes, on ? std::vector<int>{60} : none) << "the next level";
        // startRun outlives the level. Left at 199, the second pass's harmless egg would already
        // load level_2.
        startRun.scores = 0;
    }
}

}  // namespace
}  // namespace fieldtest
