/*
 * Plays keyframed clips by writing sampled values straight into objects, transforms and
 * components. Play resets the clock and lets Bind look up the target of each curve once; each
 * Advance then moves the clock and has Apply sample every curve at the new time. bindings_ runs
 * parallel to the curves of the playing clip, so the two must be replaced together. Switching an
 * object on or off can run handlers that call Play or Stop on this same player, so both raise
 * starts_, and Apply and Advance compare it with the value they began with before they go on.
 */
#include "engine/Animation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/Services.h"

namespace engine {

namespace {

using Property = AnimationCurve::Property;

// Sprites and flags have no values in between, so they hold from key to key even if the curve is
// not marked as step.
bool AlwaysSteps(Property property) {
    return property == Property::Sprite || property == Property::Active ||
           property == Property::Simulated || property == Property::IsTrigger;
}

// The key in force at `time`: the last one at or before it (the first before it starts).
std::size_t KeyAt(const std::vector<AnimationCurve::Key>& keys, float time) {
    // Needs keys sorted by time. With keys at 0, 1 and 2, a time of 1 finds the key at 2 as the
    // first later one and returns index 1; of several keys at the same time the last one counts.
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time,
                         [](float t, const AnimationCurve::Key& key) { return t < key.time; });
    return after == keys.begin() ? 0 : std::size_t(after - keys.begin()) - 1;
}

float Sample(const AnimationCurve& curve, float time) {
    const auto& keys = curve.keys;
    const std::size_t i = KeyAt(keys, time);
    // The last key holds its value after its time, and the final test holds the first key before
    // its time instead of extrapolating backwards. The curve must have at least one key, which
    // Apply checks.
    if (curve.step || AlwaysSteps(curve.property) || i + 1 >= keys.size() || time <= keys[i].time) {
        return keys[i].value;
    }
    const AnimationCurve::Key& a = keys[i];
    const AnimationCurve::Key& b = keys[i + 1];
    const float span = b.time - a.time;
    // From value 10 at 1 s to 20 at 3 s, a time of 1.5 gives 10 + 10 * 0.5 / 2 = 12.5.
    return span > 0 ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
}

void Warn(const Services* services, const std::string& line) {
    if (services) {
        services->log().Warning(line);
    }
}

// The first component found in this order is used. The pointer leads into that component, and Bind
// keeps it for the length of the play.
Color* ColorOf(GameObject& object) {
    if (auto* sprite = object.GetComponent<SpriteRenderer>()) {
        return &sprite->color;
    }
    if (auto* image = object.GetComponent<UIImage>()) {
        return &image->color;
    }
    if (auto* text = object.GetComponent<TextMesh>()) {
        return &text->color;
    }
    return nullptr;
}

SpriteRef* SpriteOf(GameObject& object) {
    if (auto* sprite = object.GetComponent<SpriteRenderer>()) {
        return &sprite->sprite;
    }
    if (auto* image = object.GetComponent<UIImage>()) {
        return &image->sprite;
    }
    return nullptr;
}

}  // namespace

// Playback state is left out because the bindings point at the original's objects and components;
// a copy that shared them would animate the original.
Animation::Animation(const Animation& other)
    : Component(other),
      clips(other.clips),
      clip(other.clip),
      playAutomatically(other.playAutomatically) {}

void Animation::Play() {
    // Raised even if there is no clip to play, since replacing the current one with nothing also
    // interrupts it.
    ++starts_;
    playing_ = clip;
    time_ = 0;
    if (playing_) {
        Bind();
    }
}

bool Animation::Play(const std::string& name) {
    // Empty entries are passed over and the first matching name wins. If none matches, clip and
    // whatever is playing stay untouched.
    for (const AnimationClipRef& candidate : clips) {
        if (candidate && candidate->name == name) {
            clip = candidate;
            Play();
            return true;
        }
    }
    Warn(context(), "animation on '" + gameObject().name() + "': no clip named '" + name + "'");
    return false;
}

void Animation::Stop() {
    ++starts_;
    playing_.reset();
    time_ = 0;
}

void Animation::OnEnable() {
    if (playAutomatically && clip) {
        Play();
    }
}

void Animation::OnDisable() {
    Stop();
}

void Animation::Bind() {
    const AnimationClip& played = *playing_;
    bindings_.resize(played.curves.size());
    for (std::size_t i = 0; i < played.curves.size(); ++i) {
        const AnimationCurve& curve = played.curves[i];
        Binding& binding = bindings_[i];
        // Clears the pointers left by the previous clip, so that a lookup that fails below leaves
        // nothing stale behind.
        binding = Binding{};
        GameObject* target =
            curve.path.empty() ? &gameObject() : gameObject().FindChild(curve.path);
        if (!target) {
            Warn(context(), "animation '" + played.name + "' on '" + gameObject().name() +
                                "': no object at '" + curve.path + "'");
            // The object reference stays empty, which makes Apply skip this curve while the others
            // play.
            continue;
        }
        binding.object = ObjectRef(target);
        bool found = true;
        switch (curve.property) {
            case Property::ColorR:
            case Property::ColorG:
            case Property::ColorB:
            case Property::ColorA:
                binding.color = ColorOf(*target);
                found = binding.color != nullptr;
                break;
            case Property::Sprite:
                binding.sprite = SpriteOf(*target);
                found = binding.sprite != nullptr;
                break;
            case Property::Simulated:
                binding.body = target->GetComponent<Rigidbody2D>();
                found = binding.body != nullptr;
                break;
            case Property::IsTrigger:
                binding.collider = target->GetComponent<Collider2D>();
                found = binding.collider != nullptr;
                break;
            // Position, rotation, scale and the active flag need nothing beyond the object itself.
            default:
                break;
        }
        // Only a warning: Apply tests these pointers, so the curve has no effect and the clip
        // still runs.
        if (!found) {
            Warn(context(), "animation '" + played.name + "' on '" + gameObject().name() + "': '" +
                                target->name() + "' has nothing to animate for curve " +
                                std::to_string(i));
        }
    }
}

void Animation::Apply(float time) {
    const AnimationClip& played = *playing_;
    const unsigned start = starts_;
    for (std::size_t i = 0; i < played.curves.size(); ++i) {
        const AnimationCurve& curve = played.curves[i];
        const Binding& binding = bindings_[i];
        GameObject* target = binding.object.get();
        // The target may have gone since the clip started, and sampling a curve without keys would
        // read outside the vector.
        if (!target || curve.keys.empty()) {
            continue;
        }
        Transform& transform = target->transform();
        const float value = Sample(curve, time);
        // Flags are stored as 0 or 1 and read with a threshold halfway between.
        const bool on = value >= 0.5f;
        switch (curve.property) {
            case Property::PositionX:
            case Property::PositionY:
            case Property::PositionZ: {
                // Reads the whole vector and replaces one axis, so the other axes keep what other
                // curves or game code gave them.
                Vec3 p = transform.localPosition();
                (curve.property == Property::PositionX   ? p.x
                 : curve.property == Property::PositionY ? p.y
                                                         : p.z) = value;
                transform.SetLocalPosition(p);
                break;
            }
            case Property::Rotation:
                transform.SetLocalRotation(value);
                break;
            case Property::ScaleX:
            case Property::ScaleY: {
                Vec3 s = transform.localScale();
                (curve.property == Property::ScaleX ? s.x : s.y) = value;
                transform.SetLocalScale(s);
                break;
            }
            case Property::ColorR:
            case Property::ColorG:
            case Property::ColorB:
            case Property::ColorA:
                if (Color* c = binding.color) {
                    (curve.property == Property::ColorR   ? c->r
                     : curve.property == Property::ColorG ? c->g
                     : curve.property == Property::ColorB ? c->b
                                                          : c->a) = value;
                }
                break;
            case Property::Sprite:
                if (binding.sprite) {
                    // Sprite keys carry their payload in sprite, so the key itself is needed here
                    // and not the sampled number.
                    const SpriteRef& key = curve.keys[KeyAt(curve.keys, time)].sprite;
                    if (*binding.sprite != key) {
                        *binding.sprite = key;
                    }
                }
                break;
            case Property::Active:
                if (target->activeSelf() != on) {
                    target->SetActive(on);
                    // Switching objects runs their handlers, which may stop or restart us.
                    if (starts_ != start) {
                        // By now playing_ and bindings_ may belong to another clip or to none, so
                        // the remaining curves of this one must not be applied.
                        return;
                    }
                }
                break;
            case Property::Simulated:
                if (binding.body) {
                    binding.body->simulated = on;
                }
                break;
            case Property::IsTrigger:
                if (binding.collider) {
                    binding.collider->isTrigger = on;
                }
                break;
        }
    }
}

void Animation::Advance(float dt) {
    if (!playing_) {
        return;
    }
    // Keep the clip alive even if a handler run by a curve drops every other reference.
    const AnimationClipRef played = playing_;
    const unsigned start = starts_;
    time_ += dt;
    bool finished = false;
    if (played->loop) {
        if (played->length > 0 && time_ >= played->length) {
            // Keeps the overshoot: at length 2, a time of 2.2 continues at 0.2. A looping clip of
            // length 0 skips this, as fmod by zero gives no number.
            time_ = std::fmod(time_, played->length);
        }
    } else if (time_ >= played->length) {
        // Clamped before Apply, so the final keys are shown exactly even when the frame overshoots
        // the end.
        time_ = played->length;
        finished = true;
    }
    Apply(time_);
    // If a handler called Play meanwhile, playing_ is already the new clip and must survive. After
    // a normal end time_ stays at the clip's length.
    if (finished && starts_ == start) {
        playing_.reset();
    }
}

}  // namespace engine
