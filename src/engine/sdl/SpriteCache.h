#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Assets.h"
#include "engine/sdl/SdlHandles.h"

namespace engine {
class Log;
}

namespace engine::sdl {

// Textures of sprite images for one renderer. SVGs are rasterized at the size they are drawn at
// and kept; a raster is reused while it is within a few per cent of the wanted size, and a
// growing sprite gets some headroom, so scale animation settles on a few rasters. PNGs load once
// and are scaled when drawn.
class SpriteCache {
public:
    SpriteCache(SDL_Renderer& renderer, std::filesystem::path spritesFolder, Log& log);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // A texture for drawing `image` at about widthPx x heightPx; nullptr when it cannot be
    // loaded (logged once per image).
    SDL_Texture* Get(const Image& image, float widthPx, float heightPx);
    // Drops every raster, e.g. when the screen size changes; sources stay in memory.
    void ClearRasters();
    void NextFrame() { ++frame_; }
    long rasterizations() const { return rasterizations_; }

    static constexpr int kMaxRastersPerImage = 4;
    static constexpr int kMaxSide = 4096;

private:
    struct Raster {
        UniqueTexture texture;
        float scale = 0;  // raster pixels per native pixel
        long lastUse = 0;
    };
    struct Entry {
        bool loaded = false;
        bool failed = false;
        bool svg = false;
        std::string source;  // SVG text
        int nativeWidth = 0, nativeHeight = 0;
        std::vector<Raster> rasters;
    };

    bool Load(const Image& image, Entry& entry);
    SDL_Texture* Rasterize(const Image& image, Entry& entry, float scale);
    void Evict(Entry& entry);

    SDL_Renderer& renderer_;
    std::filesystem::path folder_;
    Log& log_;
    std::unordered_map<std::string, Entry> entries_;
    long frame_ = 0;
    long rasterizations_ = 0;
};

}  // namespace engine::sdl
