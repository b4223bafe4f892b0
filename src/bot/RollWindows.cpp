/*
 * Turns a roll clip's keys into the times at which an item can be caught or is judged. Two readers
 * do this, one from the physics flags and one from the horizontal position, and the cache runs
 * whichever it is given the first time it meets a clip.
 */
#include "bot/RollWindows.h"

#include "engine/Animation.h"

namespace bot {
namespace {

using Property = engine::AnimationCurve::Property;

const engine::AnimationCurve* CurveOf(const engine::AnimationClip& clip, Property property) {
    for (const engine::AnimationCurve& curve : clip.curves) {
        if (curve.path.empty() && curve.property == property && !curve.keys.empty()) {
            return &curve;
        }
    }
    return nullptr;
}

// The first key at or after `from` whose flag is `on`, or nullptr.
const engine::AnimationCurve::Key* FlagKey(const engine::AnimationCurve& curve, float from,
                                           bool on) {
    for (const auto& key : curve.keys) {
        if (key.time >= from && (key.value >= 0.5f) == on) {
            return &key;
        }
    }
    return nullptr;
}

}  // namespace

RollWindow FieldRollWindow(const engine::AnimationClip& clip) {
    RollWindow w;
    // Without a key that switches the simulation off, the window stays empty at the very end of
    // the clip.
    w.catchStart = w.catchEnd = w.judgedAt = clip.length;
    if (const auto* simulated = CurveOf(clip, Property::Simulated)) {
        if (const auto* off = FlagKey(*simulated, 0, false)) {
            w.catchStart = off->time;
            // The window closes at the next key that switches the body back on: off at 1.2 and on
            // at 1.5 give 1.2 to 1.5.
            const auto* on = FlagKey(*simulated, off->time, true);
            w.catchEnd = on ? on->time : clip.length;
        }
    }
    w.judgedAt = w.catchStart;
    if (const auto* trigger = CurveOf(clip, Property::IsTrigger)) {
        if (const auto* solid = FlagKey(*trigger, 0, false)) {
            w.judgedAt = solid->time;
        }
    }
    return w;
}

RollWindow ClassicRollWindow(const engine::AnimationClip& clip) {
    RollWindow w;
    w.catchEnd = clip.length;
    w.catchStart = clip.length * 0.8f;
    if (const auto* x = CurveOf(clip, Property::PositionX)) {
        constexpr float kSameTime = 1e-4f;
        for (const auto& key : x->keys) {
            // Keys are taken to be in time order, so the last one before the end wins. In a clip
            // of length 2 with keys at 0, 1.7 and 2, the start is 1.7; with no usable curve it
            // stays at 1.6.
            if (key.time < clip.length - kSameTime) {
                w.catchStart = key.time;
            }
        }
    }
    w.judgedAt = w.catchStart;
    return w;
}

// Entries are matched by clip address alone, so a hit ignores `read`. Once the table is full, the
// result lives in spare_ and lasts until the next such call.
const RollWindow& RollWindowCache::Get(const engine::AnimationClip& clip, Reader read) {
    for (std::size_t i = 0; i < used_; ++i) {
        if (entries_[i].clip == &clip) {
            return entries_[i].window;
        }
    }
    if (used_ == entries_.size()) {
        spare_ = read(clip);
        return spare_;
    }
    entries_[used_] = {&clip, read(clip)};
    return entries_[used_++].window;
}

}  // namespace bot
