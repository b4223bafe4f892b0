/*
 * Picks the chute the wolf should face in the coming frame and converts roll times to frame
 * counts. ChooseChute first rules out chutes with a hazard in frame 0, then ranks the wanted items
 * in a single pass, with no state kept between calls.
 */
#include "bot/ChutePlan.h"

#include <cmath>
#include <limits>

namespace bot {
namespace {

int Priority(ItemKind kind) {
    switch (kind) {
        case ItemKind::Egg:
            return 3;  // a missed egg is a miss
        case ItemKind::Heart:
            return 2;
        case ItemKind::Glue:
            return 1;
        case ItemKind::Hazard:
            break;
    }
    return 0;
}

// A hazard counts only if frame 0 lies in its window: 0 to 3 blocks the chute, 1 to 3 does not
// yet.
bool SafeNow(std::span<const PlannedItem> items, int chute) {
    for (const PlannedItem& item : items) {
        if (item.kind == ItemKind::Hazard && item.chute == chute && item.first <= 0 &&
            item.last >= 0) {
            return false;
        }
    }
    return true;
}

// Lexicographic "a comes before b" on (key1, -priority, key2).
bool Before(int a1, int aPriority, int a2, int b1, int bPriority, int b2) {
    if (a1 != b1) {
        return a1 < b1;
    }
    if (aPriority != bPriority) {
        return aPriority > bPriority;
    }
    return a2 < b2;
}

}  // namespace

int ChooseChute(std::span<const PlannedItem> items, int current) {
    bool safe[kChuteCount];
    for (int c = 0; c < kChuteCount; ++c) {
        safe[c] = SafeNow(items, c);
    }
    // In reach now: earliest deadline first, so every catch takes the one frame it needs.
    const PlannedItem* reach = nullptr;
    // Still to come: the earliest to come within reach.
    const PlannedItem* next = nullptr;
    for (const PlannedItem& item : items) {
        if (item.kind == ItemKind::Hazard || item.last < 0 || item.chute < 0 ||
            item.chute >= kChuteCount || !safe[item.chute]) {
            continue;
        }
        const int p = Priority(item.kind);
        if (item.first <= 0) {
            // Glue with last frame 2 beats an egg with last frame 5; at equal deadlines the egg
            // wins, then the lower chute number.
            if (!reach || Before(item.last, p, item.chute, reach->last, Priority(reach->kind),
                                 reach->chute)) {
                reach = &item;
            }
        } else if (!next || Before(item.first, p, item.last, next->first, Priority(next->kind),
                                   next->last)) {
            next = &item;
        }
    }
    if (reach) {
        return reach->chute;
    }
    if (next) {
        return next->chute;
    }
    // The range test also turns away kNoChute before it can index the array.
    if (current >= 0 && current < kChuteCount && safe[current]) {
        return current;
    }
    for (int c = 0; c < kChuteCount; ++c) {
        if (safe[c]) {
            return c;
        }
    }
    return kNoChute;
}

int FramesUntil(float playTime, float clipTime, float perFrame) {
    if (playTime >= clipTime) {
        return 0;
    }
    if (perFrame <= 0) {
        // Stands for never; half the maximum leaves room to add to the count without overflow.
        return std::numeric_limits<int>::max() / 2;
    }
    // Rounds up so the clip time is really reached: 0.5 s to go at 0.2 s a frame is 2.5, giving 3.
    return int(std::ceil((clipTime - playTime) / perFrame));
}

}  // namespace bot
