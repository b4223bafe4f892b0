#include "engine/sdl/SpriteCache.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include <SDL2/SDL_image.h>

#include "engine/ImageInfo.h"
#include "engine/Log.h"
#include "engine/sdl/RasterStore.h"

namespace engine::sdl {
namespace {

// A raster serves wanted sizes from 2 % above to 14 % below its own.
constexpr float kMaxUpscale = 1.02f;
constexpr float kMaxDownscale = 1.14f;
// A growing sprite is rasterized this much larger than asked, so the next frames still fit.
constexpr float kGrowthHeadroom = 1.08f;
constexpr long kSweepEveryFrames = 300;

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

// The mark on textures whose every pixel is opaque (SDL's texture user data): they are copied
// without blending.
constexpr char kOpaqueMark = 'o';

// An opaque picture becomes a texture in the target's own format and is copied without
// blending: the software renderer then copies rows as they are instead of blending every
// pixel across two layouts (a full-screen backdrop: 0.2 ms instead of 2.9 ms at 1080p).
// `opaque` when already known (found by a worker), else looked at here.
UniqueTexture ToTexture(SDL_Renderer& renderer, SDL_Surface& surface, Uint32 targetFormat,
                        std::optional<bool> known = std::nullopt) {
    const bool opaque = known ? *known : EveryPixelOpaque(surface);
    UniqueSurface converted;
    SDL_Surface* source = &surface;
    if (opaque && surface.format->format != targetFormat) {
        converted.reset(SDL_ConvertSurfaceFormat(&surface, targetFormat, 0));
        source = converted ? converted.get() : &surface;
    }
    UniqueTexture texture(SDL_CreateTextureFromSurface(&renderer, source));
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        if (opaque) {
            SDL_SetTextureUserData(texture.get(), const_cast<char*>(&kOpaqueMark));
        }
    }
    return texture;
}

// The file may have changed since its asset was read; the renderer may hold less than any.
bool FitsATexture(SDL_Renderer& renderer, const std::filesystem::path& file, std::string& error) {
    int width = 0, height = 0;
    if (!ReadImageSize(file, width, height, error)) {
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(&renderer, &info) == 0 &&
        ((info.max_texture_width > 0 && width > info.max_texture_width) ||
         (info.max_texture_height > 0 && height > info.max_texture_height))) {
        error = std::to_string(width) + "x" + std::to_string(height) +
                " px is larger than this renderer's textures (" +
                std::to_string(info.max_texture_width) + "x" +
                std::to_string(info.max_texture_height) + ")";
        return false;
    }
    return true;
}

}  // namespace

bool SpriteCache::IsOpaque(SDL_Texture* texture) {
    return SDL_GetTextureUserData(texture) == &kOpaqueMark;
}

SpriteCache::SpriteCache(SDL_Renderer& renderer, std::filesystem::path spritesFolder, Log& log,
                         Rasterizing mode, Uint32 targetFormat, std::shared_ptr<RasterStore> store)
    : renderer_(renderer),
      folder_(std::move(spritesFolder)),
      log_(log),
      mode_(mode),
      targetFormat_(targetFormat),
      store_(std::move(store)) {
    if (mode_ == Rasterizing::InBackground) {
        workers_ = std::make_unique<RasterWorkers>(RasterWorkers::DefaultThreads(), store_);
    }
}

SpriteCache::~SpriteCache() = default;

void SpriteCache::ClearRasters() {
    for (auto& [path, entry] : entries_) {
        if (!entry.svg) {
            continue;
        }
        if (mode_ == Rasterizing::OnDraw) {
            entry.rasters.clear();
        } else {
            for (Raster& r : entry.rasters) {
                r.stale = true;
            }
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
        entry.source = std::make_shared<const std::string>(text.str());
        // The file may have changed since its asset was read. A root without a size is refused
        // here: SDL_image would refuse it too, but it leaks the parsed document when it does.
        int width = 0, height = 0;
        std::string error;
        if (!ReadSvgSize(*entry.source, width, height, error)) {
            log_.Error("sprite " + image.path + ": " + error);
            entry.failed = true;
            return false;
        }
        const bool known = image.nativeWidth > 0 && image.nativeHeight > 0;
        entry.nativeWidth = known ? image.nativeWidth : width;
        entry.nativeHeight = known ? image.nativeHeight : height;
        return true;
    }
    // By its header first: decoding a picture no texture can hold takes gigabytes.
    if (std::string error; !FitsATexture(renderer_, file, error)) {
        log_.Error("sprite " + image.path + ": " + error);
        entry.failed = true;
        return false;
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
    UniqueTexture texture = ToTexture(renderer_, *surface, targetFormat_);
    if (!texture) {
        log_.Error("sprite " + image.path + ": " + SDL_GetError());
        entry.failed = true;
        return false;
    }
    ++rasterizations_;
    entry.rasters.push_back({std::move(texture), 1, frame_, false});
    return true;
}

void SpriteCache::Evict(Entry& entry) {
    auto oldest =
        std::min_element(entry.rasters.begin(), entry.rasters.end(),
                         [](const Raster& a, const Raster& b) { return a.lastUse < b.lastUse; });
    entry.rasters.erase(oldest);
}

float SpriteCache::RasterScale(const Entry& entry, float wanted, bool growing) const {
    const float limit = float(kMaxSide) / float(std::max(entry.nativeWidth, entry.nativeHeight));
    return std::min(growing ? wanted * kGrowthHeadroom : wanted, limit);
}

SDL_Texture* SpriteCache::Adopt(Entry& entry, UniqueSurface surface, bool ahead,
                                std::optional<bool> opaque) {
    UniqueTexture texture = ToTexture(renderer_, *surface, targetFormat_, opaque);
    if (!texture) {
        return nullptr;
    }
    ++rasterizations_;
    // Stand-ins from an earlier screen size have served their turn.
    std::erase_if(entry.rasters, [](const Raster& r) { return r.stale; });
    if (int(entry.rasters.size()) >= kMaxRastersPerImage) {
        Evict(entry);
    }
    const float actual = std::max(float(surface->w) / float(entry.nativeWidth),
                                  float(surface->h) / float(entry.nativeHeight));
    const long lastUse = ahead ? frame_ + kPreparedWaitFrames - kDropUnusedAfterFrames : frame_;
    entry.rasters.push_back({std::move(texture), actual, lastUse, false});
    return entry.rasters.back().texture.get();
}

void SpriteCache::DropUnused() {
    for (auto& [path, entry] : entries_) {
        if (entry.svg) {
            std::erase_if(entry.rasters, [this](const Raster& r) {
                return r.lastUse + kDropUnusedAfterFrames < frame_;
            });
        }
    }
}

int SpriteCache::RasterWidth(const Entry& entry, float scale) {
    return std::max(1, int(std::ceil(float(entry.nativeWidth) * scale)));
}

int SpriteCache::RasterHeight(const Entry& entry, float scale) {
    return std::max(1, int(std::ceil(float(entry.nativeHeight) * scale)));
}

SDL_Texture* SpriteCache::Rasterize(const Image& image, Entry& entry, float scale) {
    const int w = RasterWidth(entry, scale);
    const int h = RasterHeight(entry, scale);
    std::optional<bool> opaque;
    UniqueSurface surface;
    if (bool kept = false; store_ && (surface = store_->Find(*entry.source, w, h, kept))) {
        opaque = kept;
    } else if ((surface = RasterizeSvgText(*entry.source, w, h)) && store_) {
        opaque = EveryPixelOpaque(*surface);
        store_->Keep(*entry.source, w, h, *surface, *opaque);
    }
    if (!surface) {
        log_.Error("sprite " + image.path + ": " + SDL_GetError());
        entry.failed = true;
        entry.rasters.clear();
        return nullptr;
    }
    SDL_Texture* texture = Adopt(entry, std::move(surface), false, opaque);
    if (!texture) {
        log_.Error("sprite " + image.path + ": " + SDL_GetError());
    }
    return texture;
}

SDL_Texture* SpriteCache::FromStore(Entry& entry, float scale) {
    if (!store_) {
        return nullptr;
    }
    bool opaque = false;
    UniqueSurface surface =
        store_->Find(*entry.source, RasterWidth(entry, scale), RasterHeight(entry, scale), opaque);
    return surface ? Adopt(entry, std::move(surface), false, opaque) : nullptr;
}

void SpriteCache::Request(const Image& image, Entry& entry, float scale, bool wantedNow) {
    entry.pendingScale = scale;
    entry.pendingAhead = !wantedNow;
    ++pendingJobs_;
    workers_->Submit({image.path, entry.source, RasterWidth(entry, scale),
                      RasterHeight(entry, scale), scale, wantedNow});
}

void SpriteCache::NextFrame() {
    ++frame_;
    missing_ = 0;
    TakeFinished();
    if (frame_ % kSweepEveryFrames == 0) {
        DropUnused();
    }
}

void SpriteCache::WaitForRasters() {
    if (workers_) {
        workers_->WaitIdle();
        TakeFinished();
    }
}

void SpriteCache::TakeFinished() {
    if (!workers_ || pendingJobs_ == 0) {
        return;
    }
    workers_->TakeFinished(finished_);
    for (RasterWorkers::Finished& done : finished_) {
        --pendingJobs_;
        Entry& entry = entries_[done.key];
        const bool ahead = entry.pendingAhead;
        entry.pendingScale = 0;
        entry.pendingAhead = false;
        if (!done.surface) {
            log_.Error("sprite " + done.key + ": " + done.error);
            entry.failed = true;
            entry.rasters.clear();
        } else if (bool growing = false; Fitting(entry, done.scale, growing)) {
            // Made in a frame meanwhile.
        } else if (!Adopt(entry, std::move(done.surface), ahead, done.opaque)) {
            log_.Error("sprite " + done.key + ": " + SDL_GetError());
        }
    }
    finished_.clear();
}

SpriteCache::Entry* SpriteCache::Ready(const Image& image) {
    Entry& entry = entries_[image.path];
    if (!entry.loaded && !Load(image, entry)) {
        return nullptr;
    }
    return entry.failed ? nullptr : &entry;
}

float SpriteCache::WantedScale(const Entry& entry, float widthPx, float heightPx) const {
    // SVGs rasterize at their own aspect; a stretched sprite takes the larger scale.
    return std::max(widthPx / float(entry.nativeWidth), heightPx / float(entry.nativeHeight));
}

SpriteCache::Raster* SpriteCache::Fitting(Entry& entry, float wanted, bool& growing) {
    // A thin picture stretched far (a backfill) wants more than any raster may have: the
    // largest one allowed fits, or it would be asked for again every frame.
    wanted = RasterScale(entry, wanted, false);
    Raster* best = nullptr;
    growing = false;
    for (Raster& r : entry.rasters) {
        if (r.stale) {
            continue;
        }
        if (r.scale * kMaxUpscale >= wanted && r.scale <= wanted * kMaxDownscale) {
            if (!best || std::abs(r.scale - wanted) < std::abs(best->scale - wanted)) {
                best = &r;
            }
        }
        growing = growing || r.scale < wanted;
    }
    return best;
}

void SpriteCache::Prefetch(const Image& image, float widthPx, float heightPx, float mostPixels) {
    if (!workers_) {
        return;
    }
    Entry* entry = Ready(image);
    if (!entry || !entry->svg || entry->pendingScale > 0) {
        return;
    }
    const float wanted = WantedScale(*entry, widthPx, heightPx);
    bool growing = false;
    if (Raster* fitting = Fitting(*entry, wanted, growing)) {
        fitting->lastUse = std::max(fitting->lastUse, frame_);  // still in the scene, hidden
    } else if (widthPx * heightPx <= mostPixels) {
        Request(image, *entry, RasterScale(*entry, wanted, false), false);
    }
}

SDL_Texture* SpriteCache::Get(const Image& image, float widthPx, float heightPx) {
    Entry* found = Ready(image);
    if (!found) {
        return nullptr;
    }
    Entry& entry = *found;
    if (!entry.svg) {
        entry.rasters.front().lastUse = frame_;
        return entry.rasters.front().texture.get();
    }
    const float wanted = WantedScale(entry, widthPx, heightPx);
    bool growing = false;
    if (Raster* best = Fitting(entry, wanted, growing)) {
        best->lastUse = frame_;
        return best->texture.get();
    }
    const float scale = RasterScale(entry, wanted, growing);
    if (!workers_ || widthPx * heightPx <= float(kInFramePixels)) {
        return Rasterize(image, entry, scale);
    }
    // A picture with nothing to stand in for it would hold the frame: one kept from an earlier
    // run is read now instead, so a start's first frame is whole.
    if (entry.rasters.empty() && entry.pendingScale == 0) {
        if (SDL_Texture* kept = FromStore(entry, scale)) {
            return kept;
        }
    }
    // One raster at a time per image: a sprite scaling past a pending raster asks again once
    // that one lands.
    if (entry.pendingScale == 0) {
        Request(image, entry, scale, true);
    } else if (entry.pendingAhead) {
        entry.pendingAhead = false;
        workers_->Hurry(image.path);
    }
    if (entry.rasters.empty()) {
        ++missing_;
        return nullptr;
    }
    // The nearest raster stands in, scaled, until the fitting one is made.
    Raster* nearest = &entry.rasters.front();
    for (Raster& r : entry.rasters) {
        if (std::abs(r.scale - wanted) < std::abs(nearest->scale - wanted)) {
            nearest = &r;
        }
    }
    nearest->lastUse = frame_;
    return nearest->texture.get();
}

}  // namespace engine::sdl
