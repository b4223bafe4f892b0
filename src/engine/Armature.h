#pragma once

#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// armatures/NAME.json: bones (parent, rest pose), slots (bone, sprite, draw order) and named
// animations with bone keys and a stored play count.
struct ArmatureData {
    struct Bone {
        std::string name;
        int parent = -1;
        Vec2 position;
        float rotation = 0;
        Vec2 scale{1, 1};
    };
    struct Slot {
        std::string name;
        int bone = 0;
        SpriteRef sprite;
        Vec2 offset;  // sprite centre relative to the bone
        float rotation = 0;
        int order = 0;
    };
    struct BoneKey {
        float time = 0;
        Vec2 position;
        float rotation = 0;
        Vec2 scale{1, 1};
    };
    struct BoneTrack {
        int bone = 0;
        std::vector<BoneKey> keys;
    };
    struct AnimationData {
        std::string name;
        float duration = 0;
        int playTimes = 1;  // stored play count: 0 = without end
        std::vector<BoneTrack> tracks;
    };
    std::string name;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<AnimationData> animations;
};

class Armature;

// Plays named animations on an armature; the figure is drawn from its slots.
class ArmatureAnimation {
public:
    // count: 1 once, 0 without end, -1 the stored play count. Starts at once and replaces what
    // was playing. False for an unknown name (logged).
    bool Play(const std::string& name, int count = -1);
    void Stop();
    bool isPlaying() const;
    const std::string& lastAnimationName() const { return current_; }
    int playTimes() const { return playTimes_; }  // resolved count of the current animation
    int completedLoops() const { return loops_; }

private:
    friend class Armature;
    const Armature* owner_ = nullptr;  // whose data Play looks names up in
    const ArmatureData* data_ = nullptr;
    std::string current_;
    int animationIndex_ = -1;
    int playTimes_ = 0;
    int loops_ = 0;
    float time_ = 0;
    bool playing_ = false;
};

class Armature : public Component {
public:
    ArmatureDataRef armature;
    std::string defaultAnimation;  // played on enable when set
    int sortingOrder = 0;
    Color color;

    Armature() { player_.owner_ = this; }
    Armature(const Armature& other);  // a copy starts stopped
    Armature& operator=(const Armature&) = delete;

    ArmatureAnimation& animation() { return player_; }
    const ArmatureAnimation& animation() const { return player_; }
    // Plays defaultAnimation unless a component before this one has already started one.
    void OnEnable() override;
    void OnDisable() override;
    // Engine only: advance by the game delta. A finished animation holds its last frame.
    void Advance(float dt);
    // World transform of every slot's sprite for rendering.
    struct SlotPose {
        const ArmatureData::Slot* slot;
        Vec2 position;
        float rotation;
        Vec2 scale;
    };
    // In draw order (slot order, then slot index).
    std::vector<SlotPose> Pose() const;
    // The same into a caller's buffer, which keeps its capacity: for the per-frame renderer.
    void Pose(std::vector<SlotPose>& out) const;

private:
    // 2D affine transform: columns (a, b) and (c, d), translation (x, y).
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;
    };
    static Affine Compose(const Affine& parent, const Affine& child);
    ArmatureAnimation player_;
    mutable std::vector<Affine> bones_;  // scratch for Pose
};

}  // namespace engine
