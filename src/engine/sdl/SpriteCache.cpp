#include "engine/sdl/SpriteCache.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <SDL2/SDL_image.h>

#include "engine/Log.h"

namespace engine::sdl {
namespace {

// A raster serves wanted sizes from 2 % above to 14 % below its own.
constexpr float kMaxUpscale = 1.02f;
constexpr float kMaxDownscale = 1.14f;
// A growing sprite is rasterized this much larger than asked, so the next frames still fit.
constexpr float kGrowthHeadroom = 1.08f;

bool EndsWithSvg(const std::string& path) {
    if (path.size() < 4) {
        return false;
    }
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext) {
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return ext == ".svg";
}

// IMG_LoadSizedSVG_RW leaves its source open: close it here.
UniqueSurface LoadSvg(const std::string& source, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(source.data(), int(source.size()));
    if (!rw) {
        return nullptr;
    }
    UniqueSurface surface(IMG_LoadSizedSVG_RW(rw, width, height));
    SDL_RWclose(rw);
    return surface;
}

UniqueTexture ToTexture(SDL_Renderer& renderer, SDL_Surface& surface) {
    UniqueTexture texture(SDL_CreateTextureFromSurface(&renderer, &surface));
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    }
    return texture;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer& renderer, std::filesystem::path spritesFolder, Log& log)
    : renderer_(renderer), folder_(std::move(spritesFolder)), log_(log) {}

SpriteCache::~SpriteCache() = default;

void SpriteCache::ClearRasters() {
    for (auto& [path, entry] : entries_) {
        if (entry.svg) {
            entry.rasters.clear();
        }
    }
}

bool SpriteCache::Load(const Image& image, Entry& entry) {
    entry.loaded = true;
    const std::filesystem::path file = folder_ / image.path;
    entry.svg = EndsWithSvg(image.path);
    if (entry.svg) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            log_.Error("sprite " + image.path + ": cannot open " + file.string());
            entry.failed = true;
            return false;
        }
        std::ostringstream text;
        text << in.rdbuf();
        entry.source = text.str();
        entry.nativeWidth = image.nativeWidth;
        entry.nativeHeight = image.nativeHeight;
        if (entry.nativeWidth <= 0 || entry.nativeHeight <= 0) {
            // Unknown native size: take it from a raster at the file's own size.
            UniqueSurface probe = LoadSvg(entry.source, 0, 0);
            if (!probe) {
                log_.Error("sprite " + image.path + ": " + SDL_GetError());
                entry.failed = true;
                return false;
            }
            entry.nativeWidth = probe->w;
            entry.nativeHeight = probe->h;
        }
        return true;
    }
    UniqueSurface surface(IMG_Load(file.string().c_str()));
    if (surface && !SDL_ISPIXELFORMAT_ALPHA(surface->format->format)) {
        // A palette or RGB picture would become a texture without alpha, which SDL's software
        // renderer blends through its slow generic blitter (ten times the cost of ARGB).
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    if (!surface) {
        log_.Error("sprite " + image.path + ": " + IMG_GetError());
        entry.failed = true;
        return false;
    }
    entry.nativeWidth = surface->w;
    entry.nativeHeight = surface->h;
    UniqueTexture texture = ToTexture(renderer_, *surface);
    if (!texture) {
        log_.Error("sprite " + image.path + ": " + SDL_GetError());
        entry.failed = true;
        return false;
    }
    ++rasterizations_;
    entry.rasters.push_back({std::move(texture), 1, frame_});
    return true;
}

void SpriteCache::Evict(Entry& entry) {
    auto oldest =
        std::min_element(entry.rasters.begin(), entry.rasters.end(),
                         [](const Raster& a, const Raster& b) { return a.lastUse < b.lastUse; });
    entry.rasters.erase(oldest);
}

SDL_Texture* SpriteCache::Rasterize(const Image& image, Entry& entry, float scale) {
    const float limit = float(kMaxSide) / float(std::max(entry.nativeWidth, entry.nativeHeight));
    scale = std::min(scale, limit);
    const int w = std::max(1, int(std::ceil(float(entry.nativeWidth) * scale)));
    const int h = std::max(1, int(std::ceil(float(entry.nativeHeight) * scale)));
    UniqueSurface surface = LoadSvg(entry.source, w, h);
    if (!surface) {
        log_.Error("sprite " + image.path + ": " + SDL_GetError());
        entry.failed = true;
        entry.rasters.clear();
        return nullptr;
    }
    UniqueTexture texture = ToTexture(renderer_, *surface);
    if (!texture) {
        log_.Error("sprite " + image.path + ": " + SDL_GetError());
        return nullptr;
    }
    ++rasterizations_;
    if (int(entry.rasters.size()) >= kMaxRastersPerImage) {
        Evict(entry);
    }
    const float actual = std::max(float(surface->w) / float(entry.nativeWidth),
                                  float(surface->h) / float(entry.nativeHeight));
    entry.rasters.push_back({std::move(texture), actual, frame_});
    return entry.rasters.back().texture.get();
}

SDL_Texture* SpriteCache::Get(const Image& image, float widthPx, float heightPx) {
    Entry& entry = entries_[image.path];
    if (!entry.loaded && !Load(image, entry)) {
        return nullptr;
    }
    if (entry.failed) {
        return nullptr;
    }
    if (!entry.svg) {
        entry.rasters.front().lastUse = frame_;
        return entry.rasters.front().texture.get();
    }
    // SVGs rasterize at their own aspect; a stretched sprite takes the larger scale.
    const float wanted =
        std::max(widthPx / float(entry.nativeWidth), heightPx / float(entry.nativeHeight));
    Raster* best = nullptr;
    bool growing = false;
    for (Raster& r : entry.rasters) {
        if (r.scale * kMaxUpscale >= wanted && r.scale <= wanted * kMaxDownscale) {
            if (!best || std::abs(r.scale - wanted) < std::abs(best->scale - wanted)) {
                best = &r;
            }
        }
        growing = growing || r.scale < wanted;
    }
    if (best) {
        best->lastUse = frame_;
        return best->texture.get();
    }
    return Rasterize(image, entry, growing ? wanted * kGrowthHeadroom : wanted);
}

}  // namespace engine::sdl
