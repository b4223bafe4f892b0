// The autoplayer's choice of chute, on small hand-made situations.
#include <gtest/gtest.h>

#include <vector>

#include "bot/ChutePlan.h"

namespace {

using bot::ItemKind;
using bot::PlannedItem;

// Checks the chute choice and the frame count with plain values and no engine. The numbers follow
// the order of kChuteLD to kChuteRD, so a case's expected value is the chute itself.
constexpr int LD = 0, LU = 1, RU = 2, RD = 3;

struct PlanCase {
    const char* what;
    std::vector<PlannedItem> items;
    int current;
    int expected;
};

TEST(ChooseChute, Cases) {
    // After chute and kind, an item holds the frames until it comes in reach and until its
    // deadline. Zero first means in reach now; both negative means it has gone by, as in the last
    // case.
    const std::vector<PlanCase> cases{
        {"nothing rolls: stay", {}, RU, RU},
        {"nothing rolls after a hit: any chute", {}, bot::kNoChute, LD},
        {"in reach now beats arriving later",
         {{LU, ItemKind::Egg, 3, 9}, {RD, ItemKind::Egg, 0, 5}},
         LD,
         RD},
        {"earliest deadline first among those in reach",
         {{LU, ItemKind::Egg, 0, 9}, {RD, ItemKind::Egg, 0, 2}},
         LU,
         RD},
        {"an egg before a heart at the same deadline",
         {{LU, ItemKind::Heart, 0, 4}, {RD, ItemKind::Egg, 0, 4}},
         LD,
         RD},
        {"turn ahead to the next to arrive", {{RU, ItemKind::Glue, 6, 12}}, LD, RU},
        {"never face a hazard being judged", {{RD, ItemKind::Hazard, 0, 1}}, RD, LD},
        {"an egg in reach on a judged chute waits",
         {{RD, ItemKind::Hazard, 0, 0}, {RD, ItemKind::Egg, 0, 8}, {LU, ItemKind::Egg, 5, 9}},
         RD,
         LU},
        {"a hazard judged later does not stop a turn now",
         {{RD, ItemKind::Hazard, 4, 6}, {RD, ItemKind::Egg, 0, 8}},
         LU,
         RD},
        {"items gone by are ignored", {{LU, ItemKind::Egg, -3, -1}}, RD, RD},
    };
    for (const PlanCase& c : cases) {
        EXPECT_EQ(bot::ChooseChute(c.items, c.current), c.expected) << c.what;
    }
}

TEST(FramesUntil, CountsTheFirstFrameAtOrPast) {
    EXPECT_EQ(bot::FramesUntil(2.95f, 2.9f, 0.02f), 0);
    // The step divides evenly here: 0.5 / 0.125 is 4 frames. For 2.51 the fourth frame only gets
    // to 2.5, so a fifth is needed.
    EXPECT_EQ(bot::FramesUntil(2.0f, 2.5f, 0.125f), 4);
    EXPECT_EQ(bot::FramesUntil(2.0f, 2.51f, 0.125f), 5);
    EXPECT_GT(bot::FramesUntil(0.0f, 1.0f, 0.0f), 1000000);  // paused: never
}

}  // namespace
