#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;
class Log;
class World;
struct AnimationClip;
struct ArmatureData;

// An image file (SVG or PNG) used as a sprite or a texture. Rasterized lazily by the render
// backend at the pixel size it is drawn at; native size is in 1080p pixels (100 px = 1 unit).
struct Image {
    std::string path;  // relative to assets/sprites, e.g. "field/level1/item.svg"
    int nativeWidth = 0;
    int nativeHeight = 0;
    Vec2 worldSize() const { return {nativeWidth / 100.0f, nativeHeight / 100.0f}; }
};
using SpriteRef = std::shared_ptr<const Image>;
using TextureRef = std::shared_ptr<const Image>;

// A sound: interleaved 16-bit PCM held in memory (`samples`), or a file read for its format
// and length only and decoded by the output device when played (`file`), so a holder of many
// voices costs its file names until one of them is heard.
struct AudioClip {
    std::string path;  // relative to assets, e.g. "sounds/Pick.ogg"
    std::string name;  // file stem
    int channels = 1;
    int sampleRate = 22050;
    std::vector<short> samples;
    std::filesystem::path file;   // decoded when played, when `samples` is empty
    std::int64_t fileFrames = 0;  // the file's length in frames
    // Its file comes in a package after the start (the page's sounds): it has no length and
    // plays nothing until Assets::SettleArrivals reads it.
    bool pending = false;
    std::int64_t frames() const {
        return samples.empty() ? fileFrames : std::int64_t(samples.size()) / std::max(channels, 1);
    }
    float length() const {
        return channels && sampleRate ? float(frames()) / float(sampleRate) : 0;
    }
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

struct TextAsset {
    std::string path;
    std::string text;  // UTF-8, as stored
};
using TextAssetRef = std::shared_ptr<const TextAsset>;

// A material is a shared, mutable asset: changing it changes every renderer that shares it.
// Renderers can take a per-object copy (MeshRenderer::material()).
struct Material {
    std::string name;
    TextureRef mainTexture;
    Color color;
};
using MaterialRef = std::shared_ptr<Material>;

using AnimationClipRef = std::shared_ptr<const AnimationClip>;
using ArmatureDataRef = std::shared_ptr<const ArmatureData>;

// Content files under the assets folder, each loaded once and cached. Failures log the file
// and the reason and return nullptr; scene loading turns a nullptr into a load error.
class Assets {
public:
    // Failures go to `log` (none: standard error, debug lines dropped).
    explicit Assets(std::filesystem::path root, Log* log = nullptr);
    ~Assets();
    const std::filesystem::path& root() const { return root_; }

    SpriteRef Sprite(std::string_view path);            // "sprite:" refs, under sprites/
    TextureRef Texture(std::string_view path);          // "texture:" refs, under sprites/
    AudioClipRef Sound(std::string_view path);          // "sound:" refs, under assets/
    AnimationClipRef Clip(std::string_view name);       // "clip:" refs, clips/NAME.json
    ArmatureDataRef Armature(std::string_view name);    // "armature:" refs, armatures/NAME.json
    TextAssetRef Text(std::string_view path);           // "text:" refs, under assets/
    MaterialRef SharedMaterial(std::string_view name);  // "material:" refs, materials/NAME.json
    // The asset template of prefabs/NAME.json (inactive-in-world, never found by Find).
    GameObject* Prefab(std::string_view name);  // nullptr before SetWorld
    void SetWorld(World* world) { world_ = world; }
    // Text resources (Resources/ folder), e.g. "Localization/English.xml"; nullptr if absent.
    TextAssetRef Resource(std::string_view path);
    // Once a frame: the pending sounds are read once their package has come. True in the
    // frame they came.
    bool SettleArrivals();

private:
    struct Cache;
    std::filesystem::path root_;
    Log* log_;
    World* world_ = nullptr;  // whose prefab assets Prefab reads
    std::unique_ptr<Cache> cache_;
};

}  // namespace engine
