#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Assets.h"
#include "engine/sdl/RasterWorkers.h"
#include "engine/sdl/SdlHandles.h"

namespace engine {
class Log;
}

namespace engine::sdl {

class RasterStore;

// Textures of sprite images for one renderer. SVGs are rasterized at the size they are drawn at
// and kept; a raster is reused while it is within a few per cent of the wanted size, and a
// growing sprite gets some headroom, so scale animation settles on a few rasters. PNGs load once
// and are scaled when drawn.
//
// Rasterizing a full-screen SVG takes longer than several frames. On screen (InBackground)
// all but small sprites are made on worker threads: meanwhile a sprite is drawn from its
// nearest raster, or, when it has none yet, is counted missing so the window can keep showing
// its last whole frame.
// Screenshots (OnDraw) rasterize in the frame, so every drawn frame is whole.
enum class Rasterizing { OnDraw, InBackground };

class SpriteCache {
public:
    // `targetFormat` is the pixel format drawn into: opaque pictures are kept in it. SVG
    // rasters are read from `store` when it has them and given to it when made.
    SpriteCache(SDL_Renderer& renderer, std::filesystem::path spritesFolder, Log& log,
                Rasterizing mode = Rasterizing::OnDraw,
                Uint32 targetFormat = SDL_PIXELFORMAT_ARGB8888,
                std::shared_ptr<RasterStore> store = nullptr);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // A texture for drawing `image` at about widthPx x heightPx; nullptr when it cannot be
    // loaded (logged once per image).
    SDL_Texture* Get(const Image& image, float widthPx, float heightPx);
    // Asks for a raster of a sprite not drawn yet (a hidden panel), so it is ready when shown,
    // unless it has more than `mostPixels`; keeps an existing one either way. Only in the
    // background mode; never waits.
    void Prefetch(const Image& image, float widthPx, float heightPx, float mostPixels);
    // Rasters are made for a screen size: drops them (OnDraw) or keeps them only as stand-ins
    // until new ones are made (InBackground). Sources stay in memory.
    void ClearRasters();
    // Starts a frame: takes in the rasters the workers finished.
    void NextFrame();
    // Sprites of the current frame that had no picture at all yet.
    int missing() const { return missing_; }
    // Rasters asked for and not yet taken in.
    bool busy() const { return pendingJobs_ > 0; }
    // Blocks until every raster asked for is made and taken in.
    void WaitForRasters();
    long rasterizations() const { return rasterizations_; }
    // Every pixel of the texture's picture is opaque: it is copied without blending while
    // drawn at full alpha.
    static bool IsOpaque(SDL_Texture* texture);

    static constexpr int kMaxRastersPerImage = 4;
    static constexpr int kMaxSide = 4096;
    // Sprites up to this many pixels are quick to make: made in the frame even on screen, so
    // an item's first appearance never holds the picture.
    static constexpr int kInFramePixels = 64 * 1024;
    // An SVG raster not drawn for this many frames goes (a level left behind)...
    static constexpr long kDropUnusedAfterFrames = 1800;
    // ...but one made ahead for a scene not shown yet waits this long for its first use.
    static constexpr long kPreparedWaitFrames = 60L * 60 * 15;

private:
    struct Raster {
        UniqueTexture texture;
        float scale = 0;  // raster pixels per native pixel
        long lastUse = 0;
        bool stale = false;  // made for an earlier screen size
    };
    struct Entry {
        bool loaded = false;
        bool failed = false;
        bool svg = false;
        std::shared_ptr<const std::string> source;  // SVG text
        int nativeWidth = 0, nativeHeight = 0;
        float pendingScale = 0;     // a raster being made in the background, 0 = none
        bool pendingAhead = false;  // ...for a picture not drawn yet
        std::vector<Raster> rasters;
    };

    bool Load(const Image& image, Entry& entry);
    Entry* Ready(const Image& image);
    float WantedScale(const Entry& entry, float widthPx, float heightPx) const;
    Raster* Fitting(Entry& entry, float wanted, bool& growing);
    float RasterScale(const Entry& entry, float wanted, bool growing) const;
    void Request(const Image& image, Entry& entry, float scale, bool wantedNow);
    SDL_Texture* Rasterize(const Image& image, Entry& entry, float scale);
    SDL_Texture* FromStore(Entry& entry, float scale);
    static int RasterWidth(const Entry& entry, float scale);
    static int RasterHeight(const Entry& entry, float scale);
    SDL_Texture* Adopt(Entry& entry, UniqueSurface surface, bool ahead,
                       std::optional<bool> opaque = std::nullopt);
    void DropUnused();
    void TakeFinished();
    void Evict(Entry& entry);

    SDL_Renderer& renderer_;
    std::filesystem::path folder_;
    Log& log_;
    Rasterizing mode_;
    Uint32 targetFormat_;
    std::shared_ptr<RasterStore> store_;
    std::unordered_map<std::string, Entry> entries_;
    std::unique_ptr<RasterWorkers> workers_;  // InBackground only
    std::vector<RasterWorkers::Finished> finished_;
    long frame_ = 0;
    long rasterizations_ = 0;
    int missing_ = 0;
    int pendingJobs_ = 0;
};

}  // namespace engine::sdl
