#pragma once

#include <array>
#include <cstddef>

namespace engine {
struct AnimationClip;
}

namespace bot {

// Where in a roll clip an item can be caught, and when a dodgeable item is judged, read from
// the clip's own keys once per clip.
struct RollWindow {
    float catchStart = 0;  // game seconds into the roll
    float catchEnd = 0;
    float judgedAt = 0;  // a hazard is hit or dodged from here on
};

// The egg field: the catch window is where the roll takes the body out of the simulation; a
// hazard is judged when its collider turns solid. This only foresees them; in the frame they
// happen the field's own rules (field/CatchRules.h) say so.
RollWindow FieldRollWindow(const engine::AnimationClip& clip);
// The device game: the item steps onto the basket at the last position key before the roll's
// end and stays there until the end.
RollWindow ClassicRollWindow(const engine::AnimationClip& clip);

// A few clips' windows, kept for one scene (clips are assets; a scene uses four or five).
class RollWindowCache {
public:
    using Reader = RollWindow (*)(const engine::AnimationClip&);

    const RollWindow& Get(const engine::AnimationClip& clip, Reader read);
    void Clear() { used_ = 0; }

private:
    struct Entry {
        const engine::AnimationClip* clip = nullptr;
        RollWindow window;
    };
    std::array<Entry, 16> entries_{};
    std::size_t used_ = 0;
    RollWindow spare_;
};

}  // namespace bot
