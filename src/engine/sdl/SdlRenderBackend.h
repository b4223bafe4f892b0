#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Assets.h"
#include "engine/Movie.h"
#include "engine/RenderBackend.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/Painter.h"
#include "engine/sdl/RasterStore.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SpriteCache.h"
#include "engine/sdl/TextCache.h"

namespace engine {
class Log;
}

namespace engine::sdl {

// The SDL_Renderer backend. Draws into a window (see Window.h) or, with the software
// renderer, into an off-screen surface that needs no video device. While the engine's movie
// player shows a picture, that picture is drawn instead of the scene.
class SdlRenderBackend : public RenderBackend {
public:
    struct Stats {
        long spriteRasterizations = 0;  // SVG rasters and PNG loads, since creation
        long textRasterizations = 0;    // text blocks rendered, since creation
        long drawCalls = 0;             // copies in the last frame
        long frames = 0;
        long heldFrames = 0;  // window frames not shown: the last whole frame stayed up
        long partFrames = 0;  // frames drawn again only where they changed
    };
    // A window keeps showing its last whole frame at most this long while pictures are made.
    static constexpr Uint32 kLongestHoldMs = 1000;

    // nullptr (after a log line) when SDL cannot make the surface or renderer.
    static std::unique_ptr<SdlRenderBackend> CreateSoftware(
        int width, int height, Assets& assets, Log& log,
        Rasterizing rasterizing = Rasterizing::OnDraw);
    // The window's renderer: accelerated with vsync, else software; nullptr (after a log line)
    // when there is none. It keeps the window alive.
    static SharedRenderer MakeWindowRenderer(SharedWindow window, Log& log);
    // A backend drawing into the window with its renderer (made by MakeWindowRenderer). With
    // `rasterFolder`, SVG rasters are kept there between runs (see RasterStore.h).
    static std::unique_ptr<SdlRenderBackend> CreateForWindow(
        SharedWindow window, SharedRenderer renderer, Assets& assets, Log& log,
        const std::filesystem::path& rasterFolder = {});
    ~SdlRenderBackend() override;

    int width() const override;
    int height() const override;
    void Resize(int width, int height) override;
    void Render(const World& world) override;
    void Present() override;
    bool SavePng(const std::filesystem::path& file) override;
    bool incomplete() const override { return incomplete_; }
    void Invalidate() override;
    long drawnFrames() const override { return drawnFrames_; }
    bool preparesAhead() const override { return rasterizing_ == Rasterizing::InBackground; }
    void Prepare(std::unique_ptr<Scene> scene) override;
    // Blocks until every picture asked for is made (background rasterizing only).
    void WaitForPictures();

    // Draws a movie picture letterboxed on its background instead of a scene.
    void RenderMovie(const MovieFrame& frame);
    Stats stats() const;
    SDL_Renderer& renderer() { return *renderer_; }
    // The off-screen frame (ARGB8888) of a software backend; nullptr when drawing a window.
    const SDL_Surface* surface() const { return surface_.get(); }
    bool accelerated() const { return accelerated_; }

private:
    SdlRenderBackend(Assets& assets, Log& log, Rasterizing rasterizing);
    bool MakeSoftwareTarget(int width, int height);
    void MakeCaches();
    void DropCaches();  // keeps their counts
    void CheckScreenSize();
    void ReleaseLeftBehind(const World& world);
    void DrawIfChanged(Color background, int w, int h);
    bool DrawIntoKeptFrame(int w, int h);
    void StopDrawingIntoKeptFrame();
    void PrefetchHidden(const World& world, const ViewMapping* view, const ViewMapping& canvas);
    void PrefetchCollected(const ViewMapping* view, const ViewMapping& canvas, float mostPixels);
    void PrefetchPrepared(const ViewMapping* view, const ViewMapping& canvas);

    Assets& assets_;
    Log& log_;
    Rasterizing rasterizing_;
    std::shared_ptr<SdlSubsystem> fontsInit_;
    SharedWindow window_;
    UniqueSurface surface_;  // software target; null when drawing into the window
    SharedRenderer renderer_;
    // An accelerated window's picture: its back buffer is undefined after a swap, so a frame
    // drawn only where it changed is drawn here and copied to the window on present.
    UniqueTexture kept_;
    bool keptFailed_ = false;
    bool accelerated_ = false;
    std::shared_ptr<RasterStore> rasterStore_;  // outlives the caches a resize replaces
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<Painter> painter_;
    DrawList drawList_;
    std::vector<TextureCopy> copies_;       // this frame's, kept for its capacity
    std::vector<TextureCopy> drawnCopies_;  // those of the last frame drawn
    bool drawnValid_ = false;               // the target shows drawnCopies_
    bool drawnIncomplete_ = false;
    bool drew_ = false;   // this frame was drawn
    long drawnMade_ = 0;  // textures made, as of the last frame drawn
    int drawnWidth_ = 0, drawnHeight_ = 0;
    long drawnMovieSerial_ = -1;
    bool movieShown_ = false;  // the last frame drawn was the movie's
    long drawnFrames_ = 0;
    std::vector<std::unique_ptr<Scene>> prepared_;  // read ahead, looked at by the next frame
    UniqueTexture movieTexture_;
    int movieWidth_ = 0, movieHeight_ = 0;
    long movieSerial_ = -1;
    int lastWidth_ = 0, lastHeight_ = 0;
    long spriteRasterizationsBefore_ = 0;  // counts of caches replaced by a resize
    long textRasterizationsBefore_ = 0;
    long frames_ = 0;
    long heldFrames_ = 0;
    long partFrames_ = 0;
    bool incomplete_ = false;  // the frame just drawn lacks a picture being made
    bool presented_ = false;
    bool holding_ = false;
    Uint32 holdingSince_ = 0;
    Color background_;
    long scenesSeen_ = -1;  // the world's scene count at the last frame
    long sceneFrames_ = 0;  // frames drawn of the current scene
    bool trimDue_ = false;  // pictures went: the heap gives their memory back next frame
};

}  // namespace engine::sdl
