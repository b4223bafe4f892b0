/*
 * Plays keyed bone animations and turns the result into world placements for the sprites of an
 * armature's slots. Play looks up an animation by name and resets the clock, Advance moves that
 * clock and counts finished loops, and Pose reads it to build bone matrices, then slot matrices.
 * Advance and Pose both compare the player's data pointer with the armature's current one, since
 * the stored animation index means something only for the data it was found in.
 */
#include "engine/Armature.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Services.h"

namespace engine {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

void Warn(const Services* services, const std::string& line) {
    if (services) {
        services->log().Warning(line);
    }
}

struct LocalPose {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
};

// Bone keys in force at `time`, linear between neighbours.
ArmatureData::BoneKey SampleTrack(const std::vector<ArmatureData::BoneKey>& keys, float time) {
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time,
                         [](float t, const ArmatureData::BoneKey& key) { return t < key.time; });
    // keys must not be empty, which Pose checks before calling. A time before the first key takes
    // the first key, and one at or after the last key takes the last, so nothing is extrapolated.
    if (after == keys.begin()) {
        return keys.front();
    }
    if (after == keys.end()) {
        return keys.back();
    }
    const ArmatureData::BoneKey& a = *(after - 1);
    const ArmatureData::BoneKey& b = *after;
    // With keys sorted by time, time lies from a.time up to but not including b.time: keys at 0
    // and 0.5 sampled at 0.2 give f = 0.4. Rotation is blended as a plain number, so 350 to 10
    // runs back through 180.
    const float f = b.time > a.time ? (time - a.time) / (b.time - a.time) : 1;
    ArmatureData::BoneKey k;
    k.time = time;
    k.position = a.position + (b.position - a.position) * f;
    k.rotation = a.rotation + (b.rotation - a.rotation) * f;
    k.scale = a.scale + (b.scale - a.scale) * f;
    return k;
}

}  // namespace

// ---- player ---------------------------------------------------------------------------------

bool ArmatureAnimation::Play(const std::string& name, int count) {
    const ArmatureData* data = owner_ ? owner_->armature.get() : nullptr;
    if (!data) {
        Warn(owner_ ? owner_->context() : nullptr,
             "armature: no armature data to play '" + name + "'");
        return false;
    }
    for (std::size_t i = 0; i < data->animations.size(); ++i) {
        const ArmatureData::AnimationData& animation = data->animations[i];
        if (animation.name == name) {
            data_ = data;
            animationIndex_ = int(i);
            current_ = name;
            playTimes_ = count < 0 ? animation.playTimes : count;
            loops_ = 0;
            time_ = 0;
            playing_ = true;
            return true;
        }
    }
    Warn(owner_->context(), "armature '" + data->name + "': no animation '" + name + "'");
    return false;
}

void ArmatureAnimation::Stop() {
    // Data, index and time stay as they are, so Pose goes on showing the frame where it stopped.
    playing_ = false;
}

bool ArmatureAnimation::isPlaying() const {
    return playing_;
}

// ---- component ------------------------------------------------------------------------------

Armature::Armature(const Armature& other)
    : Component(other),
      armature(other.armature),
      defaultAnimation(other.defaultAnimation),
      sortingOrder(other.sortingOrder),
      color(other.color) {
    // The player's own state is not copied, but it needs this object as owner: Play looks names up
    // in the owner's data.
    player_.owner_ = this;
}

void Armature::OnEnable() {
    if (!defaultAnimation.empty() && !player_.isPlaying()) {
        player_.Play(defaultAnimation, -1);
    }
}

void Armature::OnDisable() {
    player_.Stop();
}

void Armature::Advance(float dt) {
    ArmatureAnimation& p = player_;
    if (!p.playing_) {
        return;
    }
    if (p.data_ != armature.get()) {
        // The data was swapped under the player: what it played no longer exists.
        p.playing_ = false;
        // Without data and index, Pose gives the rest pose of the new data until the next Play.
        p.data_ = nullptr;
        p.animationIndex_ = -1;
        return;
    }
    const float duration = p.data_->animations[std::size_t(p.animationIndex_)].duration;
    p.time_ += dt;
    // A zero length must not reach the loop below, which would subtract nothing and never end. A
    // counted animation is finished at once; an endless one keeps playing.
    if (duration <= 0) {
        if (p.playTimes_ > 0) {
            p.loops_ = p.playTimes_;
            p.time_ = 0;
            p.playing_ = false;
        }
        return;
    }
    // A long step may finish several loops. With duration 1, time 0.9 and dt 0.3, a count of two
    // leaves loops_ 1 and time_ 0.2, while a count of one ends with time_ held at 1, so Pose
    // samples the end.
    while (p.time_ >= duration) {
        ++p.loops_;
        if (p.playTimes_ > 0 && p.loops_ >= p.playTimes_) {
            p.time_ = duration;
            p.playing_ = false;
            return;
        }
        p.time_ -= duration;
    }
}

Armature::Affine Armature::Compose(const Affine& p, const Affine& l) {
    return {p.a * l.a + p.c * l.b, p.b * l.a + p.d * l.b,       p.a * l.c + p.c * l.d,
            p.b * l.c + p.d * l.d, p.a * l.x + p.c * l.y + p.x, p.b * l.x + p.d * l.y + p.y};
}

std::vector<Armature::SlotPose> Armature::Pose() const {
    std::vector<SlotPose> out;
    Pose(out);
    return out;
}

void Armature::Pose(std::vector<SlotPose>& out) const {
    out.clear();
    const ArmatureData* data = armature.get();
    if (!data) {
        return;
    }
    const ArmatureAnimation& p = player_;
    const ArmatureData::AnimationData* animation =
        p.data_ == data && p.animationIndex_ >= 0
            ? &data->animations[std::size_t(p.animationIndex_)]
            : nullptr;

    // Local poses first (rest pose plus the animation's keys), then the chain from the root:
    // the loader guarantees parents come before their children.
    bones_.resize(data->bones.size());
    for (std::size_t i = 0; i < data->bones.size(); ++i) {
        const ArmatureData::Bone& bone = data->bones[i];
        LocalPose local{bone.position, bone.rotation, bone.scale};
        if (animation) {
            for (const ArmatureData::BoneTrack& track : animation->tracks) {
                if (track.bone == int(i) && !track.keys.empty()) {
                    const ArmatureData::BoneKey key = SampleTrack(track.keys, p.time_);
                    // Keys are relative to the rest pose: a rest rotation of 30 with a key of 15
                    // gives 45, and a rest scale of 2 with a key of 0.5 gives 1.
                    local.position = local.position + key.position;
                    local.rotation += key.rotation;
                    local.scale = {local.scale.x * key.scale.x, local.scale.y * key.scale.y};
                }
            }
        }
        const float r = local.rotation * kRadiansPerDegree;
        const Affine m{std::cos(r) * local.scale.x,
                       std::sin(r) * local.scale.x,
                       -std::sin(r) * local.scale.y,
                       std::cos(r) * local.scale.y,
                       local.position.x,
                       local.position.y};
        bones_[i] = bone.parent >= 0 ? Compose(bones_[std::size_t(bone.parent)], m) : m;
    }

    const Transform& transform = this->transform();
    const Vec3 position = transform.position();
    const Vec3 scale = transform.lossyScale();
    const float r = transform.rotation() * kRadiansPerDegree;
    const Affine object{std::cos(r) * scale.x,
                        std::sin(r) * scale.x,
                        -std::sin(r) * scale.y,
                        std::cos(r) * scale.y,
                        position.x,
                        position.y};

    for (const ArmatureData::Slot& slot : data->slots) {
        const float sr = slot.rotation * kRadiansPerDegree;
        const Affine local{std::cos(sr), std::sin(sr),  -std::sin(sr),
                           std::cos(sr), slot.offset.x, slot.offset.y};
        const Affine& bone = bones_[std::size_t(slot.bone)];
        const Affine world = Compose(object, Compose(bone, local));
        SlotPose pose;
        pose.slot = &slot;
        pose.position = {world.x, world.y};
        // The x scale is the length of the first column and the y scale is the determinant over
        // it, so mirroring ends up in y: a map that only scales by (-1, 1) yields half a turn and
        // scale (1, -1). Shear has no place in a SlotPose and is dropped.
        const float sx = std::sqrt(world.a * world.a + world.b * world.b);
        if (sx > 0) {
            pose.rotation = std::atan2(world.b, world.a) / kRadiansPerDegree;
            pose.scale = {sx, (world.a * world.d - world.b * world.c) / sx};
        } else {
            pose.rotation = 0;
            pose.scale = {0, std::sqrt(world.c * world.c + world.d * world.d)};
        }
        out.push_back(pose);
    }
    // Slots point into one vector, so comparing their addresses compares their indices; std::sort
    // is not stable and needs this tie-break for a fixed order.
    std::sort(out.begin(), out.end(), [](const SlotPose& l, const SlotPose& r) {
        return l.slot->order != r.slot->order ? l.slot->order < r.slot->order : l.slot < r.slot;
    });
}

}  // namespace engine
