#include "engine/sdl/SdlRenderBackend.h"

#include <algorithm>
#include <limits>

#include <SDL2/SDL_image.h>

#if defined(__SANITIZE_ADDRESS__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <link.h>

#include <string_view>
#endif

#include "engine/Backends.h"
#include "engine/HeapTrim.h"
#include "engine/Log.h"
#include "engine/Movie.h"
#include "engine/Render.h"
#include "engine/Scene.h"
#include "engine/ScreenSpace.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "engine/sdl/DirtyArea.h"
#include "engine/sdl/OpaqueFrame.h"

namespace engine::sdl {
namespace {

#if defined(__SANITIZE_ADDRESS__) && !defined(__EMSCRIPTEN__)
// The GL library unloads its driver module when the display closes, before LeakSanitizer
// looks: the driver's own leaks then come from no module and no suppression can name them.
// Kept loaded, they are suppressed by the driver's name (tests/lsan.supp).
void KeepGlDriversLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (name.ends_with("_dri.so")) {
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}
#else
void KeepGlDriversLoaded() {}
#endif

// Clamping comes first because a float outside the range of Uint8 has no defined conversion.
// Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, cut to 255.
Uint8 Channel(float v) {
    return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Screens are opaque whatever the background's alpha.
SDL_Color ScreenColour(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), 255};
}

void Clear(SDL_Renderer& renderer, Color c) {
    const SDL_Color colour = ScreenColour(c);
    SDL_SetRenderDrawColor(&renderer, colour.r, colour.g, colour.b, 255);
    SDL_RenderClear(&renderer);
}

const MovieFrame* PlayingMovie(const World& world) {
    const Services* running = world.services();
    if (!running) {
        return nullptr;
    }
    const MoviePlayer& movie = running->movie();
    return movie.isPlaying() ? movie.currentFrame() : nullptr;
}

// What makes a raster's pixels besides its SVG and size: the rasterizer, the bands a picture
// is cut into (one per worker) and this very binary.
std::string RasterBuild() {
    const SDL_version* image = IMG_Linked_Version();
    std::string build = std::string(EGGCHUTE_VERSION) + " image " + std::to_string(image->major) +
                        "." + std::to_string(image->minor) + "." + std::to_string(image->patch) +
                        " workers " + std::to_string(RasterWorkers::DefaultThreads());
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::canonical("/proc/self/exe", error);
    if (!error) {
        const auto size = std::filesystem::file_size(binary, error);
        const auto time = std::filesystem::last_write_time(binary, error).time_since_epoch();
        if (!error) {
            build += " binary " + std::to_string(static_cast<unsigned long long>(size)) + " " +
                     std::to_string(static_cast<long long>(time.count()));
        }
    }
    return build;
}

// Hidden renderers are looked at now and then, and whenever a frame met a new picture (a
// scene has just loaded): cheap lookups while their rasters exist.
constexpr long kHiddenPassEveryFrames = 60;
// Hidden pictures larger than this share of the screen (a full-screen panel) are made when
// shown, in bands, within a frame or two: kept ahead they would cost megabytes each.
constexpr float kLargestHiddenPrefetch = 0.25f;
// A scene has drawn what it shows by this many frames after its load, and its hidden panels
// have been looked at twice: pictures and texts of the scene before it go then. (A screen
// that is gone would otherwise keep its textures for the caches' own unused time, and its
// memory in the heap for good.)
constexpr long kSceneSettleFrames = 2 * kHiddenPassEveryFrames + 1;

}  // namespace

// Leaves the renderer and the caches null; an object is usable only once CreateSoftware or
// CreateForWindow has filled them in. Missing fonts are logged but do not stop the backend.
SdlRenderBackend::SdlRenderBackend(Assets& assets, Log& log, Rasterizing rasterizing)
    : assets_(assets), log_(log), rasterizing_(rasterizing), fontsInit_(SdlSubsystem::Fonts()) {
    if (!fontsInit_) {
        log_.Error(std::string("fonts: ") + TTF_GetError() + "; texts are not drawn");
    }
}

// Members die in reverse order of declaration, so the textures and caches go before renderer_, and
// renderer_ before the surface or window it draws into. Keep that order when adding members.
SdlRenderBackend::~SdlRenderBackend() = default;

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateSoftware(int width, int height,
                                                                   Assets& assets, Log& log,
                                                                   Rasterizing rasterizing) {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend(assets, log, rasterizing));
    if (!backend->MakeSoftwareTarget(width, height)) {
        return nullptr;
    }
    return backend;
}

SharedRenderer SdlRenderBackend::MakeWindowRenderer(SharedWindow window, Log& log) {
    SDL_Renderer* raw =
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!raw) {
        log.Warning(std::string("renderer: no accelerated renderer (") + SDL_GetError() +
                    "), drawing in software");
        raw = SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE);
    }
    if (!raw) {
        log.Error(std::string("renderer: ") + SDL_GetError());
        return nullptr;
    }
    KeepGlDriversLoaded();
    return SharedRenderer(raw, [window](SDL_Renderer* r) { SDL_DestroyRenderer(r); });
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateForWindow(
    SharedWindow window, SharedRenderer renderer, Assets& assets, Log& log,
    const std::filesystem::path& rasterFolder) {
    if (!renderer) {
        return nullptr;
    }
    std::unique_ptr<SdlRenderBackend> backend(
        new SdlRenderBackend(assets, log, Rasterizing::InBackground));
    if (!rasterFolder.empty()) {
        backend->rasterStore_ = std::make_shared<RasterStore>(rasterFolder, RasterBuild());
    }
    backend->window_ = std::move(window);
    backend->renderer_ = std::move(renderer);
    // SDL_RENDER_DRIVER=software answers the accelerated request with the software renderer.
    SDL_RendererInfo info{};
    backend->accelerated_ = SDL_GetRendererInfo(backend->renderer_.get(), &info) == 0 &&
                            (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    // A backend before this one may have left its own draw state behind.
    SDL_SetRenderTarget(backend->renderer_.get(), nullptr);
    SDL_RenderSetClipRect(backend->renderer_.get(), nullptr);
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
    if (SDL_Renderer* raw = SDL_CreateSoftwareRenderer(surface_.get())) {
        renderer_ = SharedRenderer(raw, SdlDeleter{});
    }
    if (!renderer_) {
        log_.Error(std::string("renderer: software renderer: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    MakeCaches();
    return true;
}

// The counts are saved before the caches go, so stats() keeps counting since creation. A second
// call in a row adds nothing because the pointers are null by then; MakeCaches relies on this
// after MakeSoftwareTarget. The painter goes first, as it was built on both caches.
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
    kept_.reset();
}

void SdlRenderBackend::MakeCaches() {
    DropCaches();
    // Opaque pictures are kept in the format drawn into: the screen surface's in software.
    Uint32 target = SDL_PIXELFORMAT_ARGB8888;
    if (surface_) {
        target = surface_->format->format;
    } else if (!accelerated_) {
        target = SDL_GetWindowPixelFormat(window_.get());
    }
    if (target == SDL_PIXELFORMAT_UNKNOWN) {
        target = SDL_PIXELFORMAT_ARGB8888;
    }
    sprites_ = std::make_unique<SpriteCache>(*renderer_, assets_.root() / "sprites", log_,
                                             rasterizing_, target, rasterStore_);
    texts_ =
        std::make_unique<TextCache>(*renderer_, assets_.root() / "fonts" / "DejaVuSans.ttf", log_);
    painter_ = std::make_unique<Painter>(*sprites_, *texts_);
    drawnCopies_.clear();
    drawnValid_ = false;
    movieTexture_.reset();
    movieSerial_ = -1;
    lastWidth_ = width();
    lastHeight_ = height();
}

// For a window this is the renderer's output in pixels, which can differ from the window's size on
// high-density displays. It is asked anew on each call, so a resize by the user is seen without an
// event.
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

// An off-screen target of another size is rebuilt at once and loses its picture. A window is only
// asked to change; the next scene frame notices the new output size in CheckScreenSize and
// DrawIntoKeptFrame.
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
    incomplete_ = false;
    drew_ = false;
    if (window_ && !presented_ && world.hasPendingLoad()) {
        // A start passing through a scene to the next (the policy, once accepted): the first
        // picture shown is the next scene's, not a frame of one already left. Drawn whole from
        // kept rasters, it would flash by.
        return;
    }
    if (const MovieFrame* movie = PlayingMovie(world)) {
        if (!drawnValid_ || !movieShown_ || drawnMovieSerial_ != movie->serial) {
            DrawIntoKeptFrame(width(), height());
            RenderMovie(*movie);
            MakeFrameOpaque(*renderer_);
            StopDrawingIntoKeptFrame();
            drawnMovieSerial_ = movie->serial;
            movieShown_ = drawnValid_ = drew_ = true;
            ++drawnFrames_;
        }
        return;
    }
    if (movieShown_) {
        movieShown_ = false;
        drawnValid_ = false;
        // The movie's picture is as big as the screen and not drawn again until the next one.
        movieTexture_.reset();
    }
    CheckScreenSize();
    const bool swept = sprites_->NextFrame();
    ReleaseLeftBehind(world);
    trimDue_ = swept || trimDue_;
    const int w = width(), h = height();
    const Camera* camera = world.mainCamera();
    const Color background = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    drawList_.Collect(world);
    copies_.clear();
    ViewMapping view{};
    if (camera) {
        view = CameraMapping(*camera, w, h);
        for (const DrawItem& item : drawList_.world()) {
            painter_->Draw(item, view, copies_);
        }
    }
    const ViewMapping canvas = CanvasMapping(&world, w, h);
    for (const DrawItem& item : drawList_.ui()) {
        painter_->Draw(item, canvas, copies_);
    }
    texts_->EndFrame();
    incomplete_ = sprites_->missing() > 0;
    DrawIfChanged(background, w, h);
    if (rasterizing_ == Rasterizing::InBackground &&
        (incomplete_ || frames_ % kHiddenPassEveryFrames == 1)) {
        PrefetchHidden(world, camera ? &view : nullptr, canvas);
    }
    if (!prepared_.empty()) {
        PrefetchPrepared(camera ? &view : nullptr, canvas);
    }
}

void SdlRenderBackend::ReleaseLeftBehind(const World& world) {
    if (trimDue_) {
        // A frame later: the GL driver frees a deleted texture once the frame that drew it is
        // done.
        TrimHeap();
        trimDue_ = false;
    }
    if (world.scenesBuilt() != scenesSeen_) {
        scenesSeen_ = world.scenesBuilt();
        sceneFrames_ = 0;
    }
    if (++sceneFrames_ == kSceneSettleFrames) {
        // Not drawn in the frames of this scene before this one.
        const bool pictures = sprites_->DropUnusedFor(kSceneSettleFrames - 1);
        const bool texts = texts_->DropUnusedFor(kSceneSettleFrames - 1);
        trimDue_ = pictures || texts;
    }
}

// The frame is drawn only when its copies differ from the last one drawn, and then only where
// they differ when that is a small part of the screen. Texture pointers name pictures safely
// while no texture was made since: a texture freed and another made at its address counts as
// made.
void SdlRenderBackend::DrawIfChanged(Color background, int w, int h) {
    const long made = sprites_->rasterizations() + texts_->rasterizations();
    const bool sameScreen = drawnValid_ && !incomplete_ && !drawnIncomplete_ &&
                            made == drawnMade_ && w == drawnWidth_ && h == drawnHeight_ &&
                            background == background_;
    if (sameScreen && copies_ == drawnCopies_) {
        return;
    }
    const bool kept = DrawIntoKeptFrame(w, h);
    const DirtyArea dirty =
        sameScreen && kept ? FindDirtyArea(drawnCopies_, copies_, w, h) : DirtyArea{};
    background_ = background;
    if (dirty.whole) {
        Clear(*renderer_, background_);
        DrawCopies(*renderer_, copies_);
    } else {
        RedrawArea(*renderer_, copies_, dirty, ScreenColour(background_));
        ++partFrames_;
    }
    MakeFrameOpaque(*renderer_, dirty.whole ? nullptr : &dirty.area);
    StopDrawingIntoKeptFrame();
    copies_.swap(drawnCopies_);
    drawnMade_ = made;
    drawnWidth_ = w;
    drawnHeight_ = h;
    drawnIncomplete_ = incomplete_;
    drawnValid_ = drew_ = true;
    ++drawnFrames_;
}

// The next Render, of a scene or a movie, draws in full even if nothing changed.
void SdlRenderBackend::Invalidate() {
    drawnValid_ = false;
}

// False when what the target shows is not the last frame drawn (the kept frame was just made,
// or the renderer cannot keep one): the frame is then drawn whole.
bool SdlRenderBackend::DrawIntoKeptFrame(int w, int h) {
    if (!accelerated_ || keptFailed_) {
        // True for a software target. An accelerated renderer gets here only after its kept frame
        // failed once; that is not tried again, and drawing goes straight to the window.
        return !accelerated_;  // software targets keep their pixels
    }
    int keptW = 0, keptH = 0;
    if (kept_) {
        SDL_QueryTexture(kept_.get(), nullptr, nullptr, &keptW, &keptH);
    }
    bool fresh = false;
    if (!kept_ || keptW != w || keptH != h) {
        kept_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_TARGET, std::max(1, w), std::max(1, h)));
        if (!kept_) {
            keptFailed_ = true;
            log_.Warning(std::string("renderer: no kept frame (") + SDL_GetError() +
                         "); every change is drawn whole");
            return false;
        }
        // The kept frame must replace the window's pixels on present, not blend with whatever is
        // there.
        SDL_SetTextureBlendMode(kept_.get(), SDL_BLENDMODE_NONE);
        fresh = true;
    }
    // All drawing lands in the texture until StopDrawingIntoKeptFrame, so each call here needs its
    // partner before Present.
    SDL_SetRenderTarget(renderer_.get(), kept_.get());
    return !fresh;
}

void SdlRenderBackend::StopDrawingIntoKeptFrame() {
    if (kept_) {
        SDL_SetRenderTarget(renderer_.get(), nullptr);
    }
}

// At 1920 x 1080 the limit is a quarter of 2,073,600, or 518,400 pixels.
void SdlRenderBackend::PrefetchHidden(const World& world, const ViewMapping* view,
                                      const ViewMapping& canvas) {
    drawList_.CollectHidden(world);
    PrefetchCollected(view, canvas, kLargestHiddenPrefetch * float(width()) * float(height()));
}

// When rasters are made on draw there is nothing to do ahead, and the scene is destroyed on
// return.
void SdlRenderBackend::Prepare(std::unique_ptr<Scene> scene) {
    if (rasterizing_ == Rasterizing::InBackground && scene) {
        prepared_.push_back(std::move(scene));
    }
}

void SdlRenderBackend::PrefetchPrepared(const ViewMapping* view, const ViewMapping& canvas) {
    // A scene's own camera is sized by its scripts only once it starts; the one drawing now
    // already is, and scenes that follow each other share their layout.
    for (const std::unique_ptr<Scene>& scene : prepared_) {
        drawList_.CollectAll(scene->roots);
        PrefetchCollected(view, canvas, std::numeric_limits<float>::max());
    }
    // The scenes are needed only to find out which pictures to ask for, and are destroyed here.
    prepared_.clear();
}

void SdlRenderBackend::PrefetchCollected(const ViewMapping* view, const ViewMapping& canvas,
                                         float mostPixels) {
    // A null view means there is no camera to size world items by, so only UI pictures are
    // fetched.
    if (view) {
        for (const DrawItem& item : drawList_.world()) {
            painter_->Prefetch(item, *view, mostPixels);
        }
    }
    for (const DrawItem& item : drawList_.ui()) {
        painter_->Prefetch(item, canvas, mostPixels);
    }
}

void SdlRenderBackend::WaitForPictures() {
    sprites_->WaitForRasters();
}

void SdlRenderBackend::RenderMovie(const MovieFrame& frame) {
    // Clearing first gives the bars beside the picture their colour, and is all that is drawn for
    // a frame without pixels.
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
        // The new texture holds no picture yet, so the upload below must happen even if this
        // serial was uploaded before.
        movieSerial_ = -1;
    }
    if (movieSerial_ != frame.serial) {
        SDL_UpdateTexture(movieTexture_.get(), nullptr, frame.rgba, frame.pitch);
        movieSerial_ = frame.serial;
    }
    // Fit the picture inside the screen, keeping its shape; the rest shows the background.
    const float sw = float(width()), sh = float(height());
    // The smaller ratio makes both sides fit. A 1920 x 1080 picture on a 1280 x 1024 screen gets
    // min(0.667, 0.948) = 0.667, so it is drawn 1280 x 720 with 152 pixels above and below.
    const float scale = std::min(sw / float(frame.width), sh / float(frame.height));
    const float w = float(frame.width) * scale, h = float(frame.height) * scale;
    const SDL_FRect dst{(sw - w) * 0.5f, (sh - h) * 0.5f, w, h};
    SDL_RenderCopyF(renderer_.get(), movieTexture_.get(), nullptr, &dst);
}

void SdlRenderBackend::Present() {
    if (surface_ || !drew_) {
        return;  // a frame not drawn leaves the last one up
    }
    if (incomplete_) {
        // Better the last whole frame for a moment than a scene without its background.
        const Uint32 now = SDL_GetTicks();
        if (!holding_) {
            holding_ = true;
            holdingSince_ = now;
        }
        if (presented_ && now - holdingSince_ < kLongestHoldMs) {
            ++heldFrames_;
            return;
        }
        if (!presented_) {
            Clear(*renderer_, background_);  // the very first frame: the screen's colour
            MakeFrameOpaque(*renderer_);
            log_.Debug("window: first frame " + std::to_string(now) +
                       " ms after start, its pictures still being made");
            SDL_RenderPresent(renderer_.get());
            presented_ = true;
            return;
        }
    } else {
        if (holding_ || !presented_) {
            log_.Debug(
                "window: whole frame " + std::to_string(SDL_GetTicks()) + " ms after start" +
                (holding_ ? ", after holding " + std::to_string(heldFrames_) + " frames" : ""));
        }
        holding_ = false;
    }
    if (kept_) {
        SDL_RenderCopy(renderer_.get(), kept_.get(), nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_.get());
    presented_ = true;
}

bool SdlRenderBackend::SavePng(const std::filesystem::path& file) {
    SDL_Surface* frame = surface_.get();
    UniqueSurface readBack;
    if (!frame) {
        const int w = width(), h = height();
        readBack.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        // The window's back buffer is undefined after a present, so the pixels are read from the
        // kept frame when there is one.
        if (kept_) {
            SDL_SetRenderTarget(renderer_.get(), kept_.get());
        }
        const bool read =
            readBack && SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                             readBack->pixels, readBack->pitch) == 0;
        // Comes before the failure check so that the window is the target again on either path.
        StopDrawingIntoKeptFrame();
        if (!read) {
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
    s.heldFrames = heldFrames_;
    s.partFrames = partFrames_;
    return s;
}

}  // namespace engine::sdl

namespace engine {

// Callers get a backend even when SDL fails: the null one takes its place.
std::unique_ptr<RenderBackend> MakeSoftwareRenderBackend(int width, int height, Assets& assets,
                                                         Log& log) {
    if (auto backend = sdl::SdlRenderBackend::CreateSoftware(width, height, assets, log)) {
        return backend;
    }
    log.Error("renderer: drawing nothing");
    return MakeNullRenderBackend(width, height);
}

}  // namespace engine
