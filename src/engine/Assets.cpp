/*
 * Loads content files on first request and keeps the results by name, so later requests return the
 * same shared object. Except for Prefab, which asks the world, the getters pass a loader to
 * Cached, which checks the key, runs the loader and stores what it gave, null included. Sounds
 * have a second path: one on the late list whose file is absent is handed out as a pending clip,
 * and SettleArrivals, called once a frame, fills those same clips in when the files come.
 */
#include "engine/Assets.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <set>

#include "engine/AudioDecode.h"
#include "engine/ContentLoaders.h"
#include "engine/Fields.h"
#include "engine/FileLoadContext.h"
#include "engine/ImageInfo.h"
#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/World.h"

namespace engine {

namespace fs = std::filesystem;

// std::less<> lets find take a string_view, so a cache hit builds no std::string.
template <class T>
using CacheMap = std::map<std::string, std::shared_ptr<T>, std::less<>>;

// Failures are cached as nullptr: a missing file is reported once, not on every use.
struct Assets::Cache {
    CacheMap<const Image> images;
    CacheMap<const AudioClip> sounds;
    CacheMap<const AnimationClip> clips;
    CacheMap<const ArmatureData> armatures;
    CacheMap<const TextAsset> texts;
    CacheMap<Material> materials;
    CacheMap<const TextAsset> resources;
    // Sounds that come after the start, as the folder's kLateFiles lists them, and the clips
    // handed out for them before they came.
    std::set<std::string, std::less<>> late;
    // These are the same objects the sounds cache holds, kept non-const here so that
    // SettleArrivals can complete them.
    std::vector<std::shared_ptr<AudioClip>> pending;
};

namespace {

// The list a build leaves in the assets folder of the files it packs apart, fetched after the
// first frame (the page's voices and music); a folder that has them all has no such list.
constexpr const char* kLateFiles = "late-files.txt";

// A list that cannot be opened gives an empty set, and then a missing sound is an error at once.
// Lines are compared as they stand with the path given to Sound.
std::set<std::string, std::less<>> ReadLateFiles(const fs::path& root) {
    std::set<std::string, std::less<>> files;
    std::ifstream list(root / kLateFiles);
    for (std::string line; std::getline(list, line);) {
        if (!line.empty()) {
            files.insert(line);
        }
    }
    return files;
}

// The caller's place goes with the line: this helper is no news.
void Report(Log* log, Log::Level level, const std::string& line,
            SourceLocation where = SourceLocation::current()) {
    if (log) {
        log->Write(level, line, where);
    } else if (level != Log::Level::Debug) {
        std::fprintf(stderr, "eggchute: %s\n", line.c_str());
    }
}

// Content names stay inside the assets folder.
bool IsSafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
        return false;
    }
    const fs::path p(path);
    // Whole parts are compared: 'a..b.svg' passes, while 'a/../b.svg' is refused even though it
    // would end up inside.
    for (const auto& part : p) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

template <class T, class Load>
std::shared_ptr<T> Cached(Log* log, CacheMap<T>& cache, std::string_view key, const char* kind,
                          Load load) {
    // A stored nullptr is a hit too, so a file that appears after a failed request is not picked
    // up.
    if (auto it = cache.find(key); it != cache.end()) {
        return it->second;
    }
    std::shared_ptr<T> value;
    if (!IsSafeRelative(key)) {
        Report(
            log, Log::Level::Error,
            std::string(kind) + " '" + std::string(key) + "': not a path inside the assets folder");
    } else {
        value = load();
    }
    cache.emplace(std::string(key), value);
    return value;
}

// Only the size is asked for here; the pixels are left to the render backend.
std::shared_ptr<const Image> LoadImage(Log* log, const fs::path& root, std::string_view path) {
    auto image = std::make_shared<Image>();
    image->path = std::string(path);
    std::string error;
    const fs::path file = root / "sprites" / fs::path(path);
    if (!ReadImageSize(file, image->nativeWidth, image->nativeHeight, error)) {
        Report(log, Log::Level::Error, file.string() + ": " + error);
        return nullptr;
    }
    return image;
}

std::shared_ptr<const TextAsset> LoadText(Log* log, const fs::path& file, std::string_view path,
                                          bool quietIfMissing) {
    std::error_code ec;
    // The error_code overload of exists reports trouble as false instead of throwing, so with
    // quietIfMissing an unreachable file counts as absent and goes unreported.
    if (quietIfMissing && !fs::exists(file, ec)) {
        return nullptr;  // a resource that may be absent, like a language without a table
    }
    auto asset = std::make_shared<TextAsset>();
    asset->path = std::string(path);
    std::string error;
    if (!ReadTextFile(file, asset->text, error)) {
        Report(log, Log::Level::Error, file.string() + ": " + error);
        return nullptr;
    }
    return asset;
}

}  // namespace

Assets::Assets(fs::path root, Log* log)
    : root_(std::move(root)), log_(log), cache_(std::make_unique<Cache>()) {
    cache_->late = ReadLateFiles(root_);
}

Assets::~Assets() = default;

SpriteRef Assets::Sprite(std::string_view path) {
    return Cached(log_, cache_->images, path, "sprite",
                  [&] { return LoadImage(log_, root_, path); });
}

// Shares the images cache with Sprite, so one path asked for both ways is loaded once and gives
// the same Image.
TextureRef Assets::Texture(std::string_view path) {
    return Cached(log_, cache_->images, path, "texture",
                  [&] { return LoadImage(log_, root_, path); });
}

AudioClipRef Assets::Sound(std::string_view path) {
    return Cached(log_, cache_->sounds, path, "sound", [&]() -> AudioClipRef {
        auto clip = std::make_shared<AudioClip>();
        clip->path = std::string(path);
        clip->name = fs::path(path).stem().string();
        std::string error;
        const fs::path file = root_ / fs::path(path);
        // Both conditions are needed: a listed file already on disk is read like any other, and a
        // missing file not on the list is an error. The pending clip is cached too, so its holders
        // share one object that gains its length later.
        if (std::error_code ec; cache_->late.contains(path) && !fs::exists(file, ec)) {
            clip->file = file;
            clip->pending = true;
            cache_->pending.push_back(clip);
            return clip;
        }
        // Decoded by the output device when played: a holder of many voices costs nothing
        // in the frame it appears, and a headless run never decodes at all.
        if (!ReadAudioInfo(file, *clip, error)) {
            Report(log_, Log::Level::Error, file.string() + ": " + error);
            return nullptr;
        }
        return clip;
    });
}

AnimationClipRef Assets::Clip(std::string_view name) {
    return Cached(log_, cache_->clips, name, "clip", [&]() -> AnimationClipRef {
        std::string error;
        const fs::path file = root_ / "clips" / (std::string(name) + ".json");
        AnimationClipRef clip = LoadAnimationClip(file, *this, error);
        if (!clip) {
            // If the loader returns null without giving a reason, the file name still reaches the
            // log.
            Report(log_, Log::Level::Error,
                   error.empty() ? file.string() + ": cannot load" : error);
        }
        return clip;
    });
}

ArmatureDataRef Assets::Armature(std::string_view name) {
    return Cached(log_, cache_->armatures, name, "armature", [&]() -> ArmatureDataRef {
        std::string error;
        const fs::path file = root_ / "armatures" / (std::string(name) + ".json");
        ArmatureDataRef data = LoadArmatureData(file, *this, error);
        if (!data) {
            Report(log_, Log::Level::Error,
                   error.empty() ? file.string() + ": cannot load" : error);
        }
        return data;
    });
}

TextAssetRef Assets::Text(std::string_view path) {
    return Cached(log_, cache_->texts, path, "text",
                  [&] { return LoadText(log_, root_ / fs::path(path), path, false); });
}

// The object is shared and mutable, and the cache keeps it for the life of Assets, so a change
// made through one reference is seen by later callers too.
MaterialRef Assets::SharedMaterial(std::string_view name) {
    return Cached(log_, cache_->materials, name, "material", [&]() -> MaterialRef {
        const fs::path file = root_ / "materials" / (std::string(name) + ".json");
        nlohmann::json j;
        std::string error;
        if (!ReadJsonFile(file, j, error)) {
            Report(log_, Log::Level::Error, file.string() + ": " + error);
            return nullptr;
        }
        FileLoadContext context(file, *this);
        auto material = std::make_shared<Material>();
        material->name = std::string(name);
        if (!j.is_object()) {
            context.Fail("expected an object");
        } else {
            for (const auto& [key, value] : j.items()) {
                FileLoadContext::Place place(context, key);
                if (key == "name") {
                    FieldCodec<std::string>::Read(value, material->name, context);
                } else if (key == "mainTexture") {
                    FieldCodec<SpriteRef>::Read(value, material->mainTexture, context);
                } else if (key == "color") {
                    FieldCodec<Color>::Read(value, material->color, context);
                } else {
                    context.Fail("unknown field '" + key + "' of a material");
                }
            }
        }
        // Reading goes on after a bad field and the outcome is judged once, here; any failure, an
        // unknown field included, discards the half-filled material.
        if (context.failed()) {
            if (log_) {
                context.Report(*log_);
            }
            return nullptr;
        }
        return material;
    });
}

GameObject* Assets::Prefab(std::string_view name) {
    return world_ ? world_->PrefabAsset(name) : nullptr;
}

// A package lands whole, in one go: the first pending file stands for all of them.
bool Assets::SettleArrivals() {
    std::error_code ec;
    // The disk is asked only while something is pending, so the check costs next to nothing in
    // other frames.
    if (cache_->pending.empty() || !fs::exists(cache_->pending.front()->file, ec)) {
        return false;
    }
    for (const std::shared_ptr<AudioClip>& clip : cache_->pending) {
        // pending is cleared even if the read below fails: that error is reported once and the
        // clip is not retried.
        clip->pending = false;
        if (std::string error; !ReadAudioInfo(clip->file, *clip, error)) {
            Report(log_, Log::Level::Error, clip->file.string() + ": " + error);
        }
    }
    cache_->pending.clear();
    // With the list empty, a sound first requested from now on must have its file, or Sound
    // reports an error and returns nullptr.
    cache_->late.clear();
    return true;
}

// An absent resource is quiet but cached as nullptr, while one that exists and cannot be read is
// reported.
TextAssetRef Assets::Resource(std::string_view path) {
    return Cached(log_, cache_->resources, path, "resource",
                  [&] { return LoadText(log_, root_ / "Resources" / fs::path(path), path, true); });
}

}  // namespace engine
