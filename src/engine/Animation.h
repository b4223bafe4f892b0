#pragma once

#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// One animated property of one object below the player's object.
struct AnimationCurve {
    enum class Property {
        PositionX,
        PositionY,
        PositionZ,
        Rotation,
        ScaleX,
        ScaleY,
        ColorR,
        ColorG,
        ColorB,
        ColorA,     // of the SpriteRenderer (or UIImage/TextMesh)
        Sprite,     // SpriteRenderer sprite (step)
        Active,     // object active flag (step)
        Simulated,  // Rigidbody2D simulated (step)
        IsTrigger   // Collider2D isTrigger (step)
    };
    struct Key {
        float time = 0;
        float value = 0;   // numbers and flags (0/1)
        SpriteRef sprite;  // Sprite keys
    };
    std::string path;  // "" = the player's own object, else "Child/Grandchild"
    Property property = Property::PositionX;
    bool step = false;  // hold each key's value until the next key
    std::vector<Key> keys;
};

// A clip: clips/NAME.json {"name", "length", "loop", "curves": [...]}.
struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationCurve> curves;
};

// Plays named clips on the game clock. With playAutomatically, `clip` plays from its start
// whenever the object is enabled. Setting `clip` does not change what already plays.
class Animation : public Component {
public:
    std::vector<AnimationClipRef> clips;
    AnimationClipRef clip;
    bool playAutomatically = true;

    void Play();                         // `clip` from its start
    bool Play(const std::string& name);  // a clip of `clips` by name (also sets `clip`)
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    const AnimationClip* playingClip() const { return playing_.get(); }
    float playTime() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;
    // Engine only: advance by the game delta and apply the curves. A once-clip applies its
    // last keys in the step that reaches its end and stops there.
    void Advance(float dt);

    Animation() = default;
    Animation(const Animation& other);  // a copy starts stopped
    Animation& operator=(const Animation&) = delete;

private:
    // What one curve drives, looked up when a clip starts (never per frame).
    struct Binding {
        ObjectRef object;  // empty when the path leads nowhere
        Color* color = nullptr;
        SpriteRef* sprite = nullptr;
        Rigidbody2D* body = nullptr;
        Collider2D* collider = nullptr;
    };
    void Bind();
    void Apply(float time);

    AnimationClipRef playing_;
    float time_ = 0;
    std::vector<Binding> bindings_;
    unsigned starts_ = 0;  // counts Play and Stop, so curves notice when they were interrupted
};

}  // namespace engine
