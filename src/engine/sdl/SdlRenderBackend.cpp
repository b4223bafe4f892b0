#include "engine/sdl/SdlRenderBackend.h"

#include <algorithm>

#include <SDL2/SDL_image.h>

#include "engine/Backends.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/ScreenSpace.h"

namespace engine::sdl {
namespace {

Uint8 Channel(float v) {
    return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void Clear(SDL_Renderer& renderer, Color c) {
    // Screens are opaque whatever the background's alpha.
    SDL_SetRenderDrawColor(&renderer, Channel(c.r), Channel(c.g), Channel(c.b), 255);
    SDL_RenderClear(&renderer);
}

const MovieFrame* PlayingMovie() {
    if (!Engine::exists()) {
        return nullptr;
    }
    const MoviePlayer& movie = Engine::Get().movie();
    return movie.isPlaying() ? movie.currentFrame() : nullptr;
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(Assets& assets, Log& log)
    : assets_(assets), log_(log), fontsInit_(SdlSubsystem::Fonts()) {
    if (!fontsInit_) {
        log_.Error(std::string("fonts: ") + TTF_GetError() + "; texts are not drawn");
    }
}

SdlRenderBackend::~SdlRenderBackend() = default;

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateSoftware(int width, int height,
                                                                   Assets& assets, Log& log) {
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend(assets, log));
    if (!backend->MakeSoftwareTarget(width, height)) {
        return nullptr;
    }
    return backend;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateForWindow(SharedWindow window,
                                                                    Assets& assets, Log& log) {
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend(assets, log));
    backend->window_ = std::move(window);
    backend->renderer_.reset(SDL_CreateRenderer(
        backend->window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    backend->accelerated_ = backend->renderer_ != nullptr;
    if (!backend->renderer_) {
        log.Warning(std::string("renderer: no accelerated renderer (") + SDL_GetError() +
                    "), drawing in software");
        backend->renderer_.reset(
            SDL_CreateRenderer(backend->window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!backend->renderer_) {
        log.Error(std::string("renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(backend->renderer_.get(), SDL_BLENDMODE_BLEND);
    backend->MakeCaches();
    return backend;
}

bool SdlRenderBackend::MakeSoftwareTarget(int width, int height) {
    DropCaches();
    renderer_.reset();
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                  SDL_PIXELFORMAT_ARGB8888));
    if (!surface_) {
        log_.Error(std::string("renderer: off-screen surface: ") + SDL_GetError());
        return false;
    }
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
        log_.Error(std::string("renderer: software renderer: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    MakeCaches();
    return true;
}

void SdlRenderBackend::DropCaches() {
    if (sprites_) {
        spriteRasterizationsBefore_ += sprites_->rasterizations();
    }
    if (texts_) {
        textRasterizationsBefore_ += texts_->rasterizations();
    }
    painter_.reset();
    texts_.reset();
    sprites_.reset();
    movieTexture_.reset();
}

void SdlRenderBackend::MakeCaches() {
    DropCaches();
    sprites_ = std::make_unique<SpriteCache>(*renderer_, assets_.root() / "sprites", log_);
    texts_ =
        std::make_unique<TextCache>(*renderer_, assets_.root() / "fonts" / "DejaVuSans.ttf", log_);
    painter_ = std::make_unique<Painter>(*renderer_, *sprites_, *texts_);
    movieTexture_.reset();
    movieSerial_ = -1;
    lastWidth_ = width();
    lastHeight_ = height();
}

int SdlRenderBackend::width() const {
    if (surface_) {
        return surface_->w;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return w;
}

int SdlRenderBackend::height() const {
    if (surface_) {
        return surface_->h;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return h;
}

void SdlRenderBackend::Resize(int width, int height) {
    if (surface_) {
        if (width != surface_->w || height != surface_->h) {
            MakeSoftwareTarget(width, height);
        }
        return;
    }
    SDL_SetWindowSize(window_.get(), width, height);
}

void SdlRenderBackend::CheckScreenSize() {
    const int w = width(), h = height();
    if (w != lastWidth_ || h != lastHeight_) {
        // Rasters were made for the old size; they would only be scaled from now on.
        sprites_->ClearRasters();
        texts_->Clear();
        lastWidth_ = w;
        lastHeight_ = h;
    }
}

void SdlRenderBackend::Render(const World& world) {
    ++frames_;
    painter_->ResetCounters();
    if (const MovieFrame* movie = PlayingMovie()) {
        RenderMovie(*movie);
        return;
    }
    CheckScreenSize();
    sprites_->NextFrame();
    const int w = width(), h = height();
    const Camera* camera = FindMainCamera(world);
    Clear(*renderer_, camera ? camera->backgroundColor : Color{0, 0, 0, 1});
    drawList_.Collect(world);
    if (camera) {
        const ViewMapping view = CameraMapping(*camera, w, h);
        for (const DrawItem& item : drawList_.world()) {
            painter_->Draw(item, view);
        }
    }
    const ViewMapping canvas = CanvasMapping(w, h);
    for (const DrawItem& item : drawList_.ui()) {
        painter_->Draw(item, canvas);
    }
    texts_->EndFrame();
}

void SdlRenderBackend::RenderMovie(const MovieFrame& frame) {
    Clear(*renderer_, frame.background);
    if (!frame.rgba || frame.width <= 0 || frame.height <= 0) {
        return;
    }
    if (!movieTexture_ || movieWidth_ != frame.width || movieHeight_ != frame.height) {
        movieTexture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32,
                                              SDL_TEXTUREACCESS_STREAMING, frame.width,
                                              frame.height));
        if (!movieTexture_) {
            log_.Error(std::string("movie texture: ") + SDL_GetError());
            return;
        }
        SDL_SetTextureScaleMode(movieTexture_.get(), SDL_ScaleModeLinear);
        movieWidth_ = frame.width;
        movieHeight_ = frame.height;
        movieSerial_ = -1;
    }
    if (movieSerial_ != frame.serial) {
        SDL_UpdateTexture(movieTexture_.get(), nullptr, frame.rgba, frame.pitch);
        movieSerial_ = frame.serial;
    }
    // Fit the picture inside the screen, keeping its shape; the rest shows the background.
    const float sw = float(width()), sh = float(height());
    const float scale = std::min(sw / float(frame.width), sh / float(frame.height));
    const float w = float(frame.width) * scale, h = float(frame.height) * scale;
    const SDL_FRect dst{(sw - w) * 0.5f, (sh - h) * 0.5f, w, h};
    SDL_RenderCopyF(renderer_.get(), movieTexture_.get(), nullptr, &dst);
}

void SdlRenderBackend::Present() {
    if (!surface_) {
        SDL_RenderPresent(renderer_.get());
    }
}

bool SdlRenderBackend::SavePng(const std::filesystem::path& file) {
    SDL_Surface* frame = surface_.get();
    UniqueSurface readBack;
    if (!frame) {
        const int w = width(), h = height();
        readBack.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!readBack || SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                              readBack->pixels, readBack->pitch) != 0) {
            log_.Error("screenshot " + file.string() + ": " + SDL_GetError());
            return false;
        }
        frame = readBack.get();
    }
    if (IMG_SavePNG(frame, file.string().c_str()) != 0) {
        log_.Error("screenshot " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

SdlRenderBackend::Stats SdlRenderBackend::stats() const {
    Stats s;
    s.spriteRasterizations = spriteRasterizationsBefore_ + sprites_->rasterizations();
    s.textRasterizations = textRasterizationsBefore_ + texts_->rasterizations();
    s.drawCalls = painter_->drawCalls();
    s.frames = frames_;
    return s;
}

}  // namespace engine::sdl

namespace engine {

std::unique_ptr<RenderBackend> MakeSoftwareRenderBackend(int width, int height, Assets& assets,
                                                         Log& log) {
    if (auto backend = sdl::SdlRenderBackend::CreateSoftware(width, height, assets, log)) {
        return backend;
    }
    log.Error("renderer: drawing nothing");
    return MakeNullRenderBackend(width, height);
}

}  // namespace engine
