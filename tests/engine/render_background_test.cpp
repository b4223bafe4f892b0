// Pictures made on worker threads, as the window draws: the frame never waits for a raster,
// knows when it lacks one, and stand-ins and pictures made ahead keep frames whole.

#include <SDL2/SDL_image.h>

#include "engine/sdl/SpriteCache.h"
#include "render_fixture.h"
#include "support/SceneFiles.h"

namespace render_test {
namespace {

using engine::sdl::Rasterizing;
using engine::sdl::SdlRenderBackend;
using engine::sdl::SpriteCache;

// A unit is 67 pixels here: sprites of 6 units and more are made off the frame.
class BackgroundRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        engine_->SetRenderBackend(SdlRenderBackend::CreateSoftware(
            4 * kWidth, 4 * kHeight, engine_->assets(), engine_->log(), Rasterizing::InBackground));
        ASSERT_NE(backend(), nullptr);
        AddCamera({0, 0, 0, 1});
    }
};

TEST_F(BackgroundRenderTest, FrameLacksANewLargePictureUntilItIsMadeThenDrawsIt) {
    AddSprite("Red", "red.svg", {0, 0}, {8, 8});
    AddSprite("Small", "blue.svg", {0, 4.8f}, {1, 1});
    Render();
    EXPECT_TRUE(backend()->incomplete());
    EXPECT_EQ(PixelAt({0, 0}), (Rgb{0, 0, 0}));          // nothing waited for the raster
    EXPECT_TRUE(Near(PixelAt({0, 4.8f}), {0, 0, 255}));  // small ones are made in the frame
    backend()->WaitForPictures();
    Render();
    EXPECT_FALSE(backend()->incomplete());
    EXPECT_TRUE(Near(PixelAt({0, 0}), {255, 0, 0})) << PixelAt({0, 0});
}

TEST_F(BackgroundRenderTest, HiddenSpritesAreMadeBeforeTheyShowButNotFullScreenOnes) {
    AddSprite("Red", "red.svg", {0, 4.8f}, {1, 1});
    engine::SpriteRenderer& panel = AddSprite("Panel", "green.svg", {-5, 0}, {6, 6});
    panel.gameObject().SetActive(false);
    engine::SpriteRenderer& off = AddSprite("Off", "blue.svg", {5, 0}, {6, 6});
    off.SetEnabled(false);
    // Most of the screen: megabytes to keep for a panel that may never show.
    engine::SpriteRenderer& veil = AddSprite("Veil", "white.svg", {0, 0}, {12, 10}, -1);
    veil.gameObject().SetActive(false);
    Render();
    backend()->WaitForPictures();
    Render();
    ASSERT_FALSE(backend()->incomplete());
    panel.gameObject().SetActive(true);
    off.SetEnabled(true);
    veil.gameObject().SetActive(true);
    Render();
    EXPECT_TRUE(backend()->incomplete());  // the veil only
    EXPECT_TRUE(Near(PixelAt({-5, 0}), {0, 255, 0})) << PixelAt({-5, 0});
    EXPECT_TRUE(Near(PixelAt({5, 0}), {0, 0, 255})) << PixelAt({5, 0});
}

TEST_F(BackgroundRenderTest, AnUnreadablePictureIsLoggedAndDoesNotKeepTheFrameWaiting) {
    WriteSprite("broken.svg", SquareSvg("#00ff00"));
    AddSprite("Broken", "broken.svg", {-5, 0}, {8, 8});
    // Damaged after the scene was read: only the sprite cache finds out.
    WriteSprite("broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0\"/>");
    AddSprite("Red", "red.svg", {5, 0}, {8, 8});
    for (int i = 0; i < 3; ++i) {
        Render();
        backend()->WaitForPictures();
    }
    Render();
    EXPECT_FALSE(backend()->incomplete());
    EXPECT_TRUE(Near(PixelAt({5, 0}), {255, 0, 0})) << PixelAt({5, 0});
    int errors = 0;
    for (const std::string& line : engine_->log().TakeLines()) {
        errors += line.find("broken.svg") != std::string::npos;
    }
    EXPECT_EQ(errors, 1);
}

// What a scene that is gone drew goes a couple of seconds into the next one: drawn again later
// it is made again, while a picture both scenes show is kept.
TEST_F(BackgroundRenderTest, PicturesOfTheSceneBeforeGoOnceTheNextHasSettled) {
    ASSERT_TRUE(support::LoadMainScenes(
        *engine_, {{"First", nlohmann::json::array()}, {"Second", nlohmann::json::array()}}));
    const auto showFirst = [this] {
        AddCamera({0, 0, 0, 1});
        AddSprite("Red", "red.svg", {-5, 0}, {8, 8});
        AddSprite("Both", "blue.svg", {5, 0}, {8, 8});
        Render();
        backend()->WaitForPictures();
        Render();
    };
    showFirst();
    ASSERT_FALSE(backend()->incomplete());
    ASSERT_TRUE(support::LoadSceneNow(*engine_, "main", 1));
    AddCamera({0, 0, 0, 1});
    AddSprite("Both", "blue.svg", {5, 0}, {8, 8});
    for (int frame = 0; frame < 150; ++frame) {
        Render();
        backend()->WaitForPictures();
    }
    const long made = backend()->stats().spriteRasterizations;
    ASSERT_TRUE(support::LoadSceneNow(*engine_, "main", 0));
    AddCamera({0, 0, 0, 1});
    AddSprite("Red", "red.svg", {-5, 0}, {8, 8});
    AddSprite("Both", "blue.svg", {5, 0}, {8, 8});
    Render();
    EXPECT_TRUE(backend()->incomplete());  // red is made again
    backend()->WaitForPictures();
    Render();
    EXPECT_FALSE(backend()->incomplete());
    EXPECT_EQ(backend()->stats().spriteRasterizations, made + 1);
    EXPECT_TRUE(Near(PixelAt({-5, 0}), {255, 0, 0})) << PixelAt({-5, 0});
}

// The cache alone, on its own software renderer, with pictures of 300 pixels square.
class BackgroundSpriteCacheTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        target_.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer_.reset(SDL_CreateSoftwareRenderer(target_.get()));
        ASSERT_NE(renderer_, nullptr);
        cache_ = std::make_unique<SpriteCache>(*renderer_, dir_ / "sprites", engine_->log(),
                                               Rasterizing::InBackground);
        red_ = engine_->assets().Sprite("red.svg");
        ASSERT_TRUE(red_);
    }
    void TearDown() override {
        cache_.reset();
        RenderFixture::TearDown();
    }
    static int WidthOf(SDL_Texture* texture) {
        int w = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, nullptr);
        return w;
    }

    engine::sdl::UniqueSurface target_;
    engine::sdl::UniqueRenderer renderer_;
    std::unique_ptr<SpriteCache> cache_;
    engine::SpriteRef red_;
};

TEST_F(BackgroundSpriteCacheTest, OldRastersStandInWhileTheFittingOneIsMade) {
    cache_->NextFrame();
    EXPECT_EQ(cache_->Get(*red_, 300, 300), nullptr);
    EXPECT_EQ(cache_->missing(), 1);
    cache_->WaitForRasters();
    cache_->NextFrame();
    SDL_Texture* first = cache_->Get(*red_, 300, 300);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache_->missing(), 0);
    EXPECT_EQ(WidthOf(first), 300);

    // A new screen size: the old raster is drawn, scaled, until the new one lands.
    cache_->ClearRasters();
    EXPECT_EQ(cache_->Get(*red_, 300, 300), first);
    EXPECT_EQ(cache_->missing(), 0);
    EXPECT_TRUE(cache_->busy());
    // A much larger size too: a stand-in, and only one raster asked for at a time.
    EXPECT_EQ(cache_->Get(*red_, 600, 600), first);
    cache_->WaitForRasters();
    cache_->NextFrame();
    EXPECT_FALSE(cache_->busy());
    SDL_Texture* fresh = cache_->Get(*red_, 300, 300);
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(WidthOf(fresh), 300);
    EXPECT_EQ(cache_->rasterizations(), 2);
}

// A thin strip stretched to a tall band wants a raster past the largest side allowed; the
// largest one allowed serves it from then on instead of being asked for every frame.
TEST_F(BackgroundSpriteCacheTest, APictureStretchedPastTheLargestRasterIsMadeOnce) {
    WriteSprite("strip.svg",
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1024\" height=\"1\">"
                "<rect width=\"1024\" height=\"1\" fill=\"#ff0000\"/></svg>");
    engine::SpriteRef strip = engine_->assets().Sprite("strip.svg");
    ASSERT_TRUE(strip);
    for (int frame = 0; frame < 5; ++frame) {
        cache_->NextFrame();
        cache_->Get(*strip, 2000, 1000);
        cache_->WaitForRasters();
    }
    cache_->NextFrame();
    EXPECT_EQ(WidthOf(cache_->Get(*strip, 2000, 1000)), SpriteCache::kMaxSide);
    EXPECT_FALSE(cache_->busy());
    EXPECT_EQ(cache_->rasterizations(), 1);
}

TEST_F(BackgroundSpriteCacheTest, RastersLongUnusedGoButOnesMadeAheadWaitForTheirScene) {
    engine::SpriteRef green = engine_->assets().Sprite("green.svg");
    cache_->NextFrame();
    cache_->Get(*red_, 300, 300);
    cache_->Prefetch(*green, 300, 300, 1e6f);
    cache_->WaitForRasters();
    cache_->NextFrame();
    ASSERT_NE(cache_->Get(*red_, 300, 300), nullptr);
    for (long i = 0; i <= SpriteCache::kDropUnusedAfterFrames + 300; ++i) {
        cache_->NextFrame();
    }
    // The picture drawn once and left behind is made again; the one made ahead is still there.
    EXPECT_NE(cache_->Get(*green, 300, 300), nullptr);
    EXPECT_EQ(cache_->missing(), 0);
    EXPECT_EQ(cache_->Get(*red_, 300, 300), nullptr);
    EXPECT_EQ(cache_->missing(), 1);
}

// A scene's change lets go of what its last frames did not draw: PNGs as well as SVG rasters,
// and pictures made ahead for a scene that did not come, but not those made ahead since.
TEST_F(BackgroundSpriteCacheTest, WhatTheLastFramesDidNotDrawGoesAndIsMadeAgainWhenDrawn) {
    {
        engine::sdl::UniqueSurface dot(
            SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_FillRect(dot.get(), nullptr, SDL_MapRGBA(dot->format, 255, 0, 255, 128));
        ASSERT_EQ(IMG_SavePNG(dot.get(), (dir_ / "sprites" / "dot.png").string().c_str()), 0);
    }
    engine::SpriteRef png = engine_->assets().Sprite("dot.png");
    engine::SpriteRef left = engine_->assets().Sprite("green.svg");
    engine::SpriteRef notCome = engine_->assets().Sprite("blue.svg");
    engine::SpriteRef toCome = engine_->assets().Sprite("white.svg");
    ASSERT_TRUE(png && left && notCome && toCome);
    constexpr float kSmall = 50;  // made in the frame
    cache_->NextFrame();
    ASSERT_NE(cache_->Get(*png, kSmall, kSmall), nullptr);
    ASSERT_NE(cache_->Get(*left, kSmall, kSmall), nullptr);
    cache_->Prefetch(*notCome, kSmall, kSmall, 1e6f);
    cache_->WaitForRasters();
    constexpr long kSceneFrames = 10;
    for (long i = 0; i < kSceneFrames; ++i) {
        cache_->NextFrame();
        ASSERT_NE(cache_->Get(*red_, kSmall, kSmall), nullptr);
        if (i == 3) {
            cache_->Prefetch(*toCome, kSmall, kSmall, 1e6f);
            cache_->WaitForRasters();
        }
    }
    cache_->NextFrame();
    EXPECT_TRUE(cache_->DropUnusedFor(kSceneFrames));
    EXPECT_FALSE(cache_->DropUnusedFor(kSceneFrames));
    const long made = cache_->rasterizations();
    for (const engine::SpriteRef& kept : {red_, toCome}) {
        EXPECT_NE(cache_->Get(*kept, kSmall, kSmall), nullptr);
    }
    EXPECT_EQ(cache_->rasterizations(), made);
    for (const engine::SpriteRef& gone : {png, left, notCome}) {
        EXPECT_NE(cache_->Get(*gone, kSmall, kSmall), nullptr);
    }
    EXPECT_EQ(cache_->rasterizations(), made + 3);
}

// Rasters landing together become textures over several frames, a screen's pixels a frame
// (one at least), so no frame pays for a whole scene's uploads.
TEST_F(BackgroundSpriteCacheTest, FinishedRastersBecomeTexturesAFewEachFrame) {
    constexpr float kSide = 1500;  // more than half the per-frame pixels
    static_assert(kSide * kSide > SpriteCache::kUploadPixelsPerFrame / 2.0);
    const std::vector<engine::SpriteRef> pictures = {red_, engine_->assets().Sprite("green.svg"),
                                                     engine_->assets().Sprite("blue.svg")};
    cache_->NextFrame();
    for (const engine::SpriteRef& picture : pictures) {
        cache_->Prefetch(*picture, kSide, kSide, 1e7f);
    }
    for (int frame = 0; cache_->busy() && frame < 2000; ++frame) {
        const long before = cache_->rasterizations();
        cache_->NextFrame();
        EXPECT_LE(cache_->rasterizations() - before, 1);
        SDL_Delay(1);
    }
    EXPECT_FALSE(cache_->busy());
    EXPECT_EQ(cache_->rasterizations(), 3);
}

// A band stretched thin asks for more than the largest raster: that raster serves it, rather
// than a new one being made every frame.
TEST_F(BackgroundSpriteCacheTest, ABandStretchedPastTheLargestRasterIsMadeOnce) {
    WriteSprite("band.svg",
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"10\">"
                "<rect width=\"1000\" height=\"10\" fill=\"#ff0000\"/></svg>");
    engine::SpriteRef band = engine_->assets().Sprite("band.svg");
    ASSERT_TRUE(band);
    SpriteCache inFrame(*renderer_, dir_ / "sprites", engine_->log());
    for (int frame = 0; frame < 5; ++frame) {
        inFrame.NextFrame();
        SDL_Texture* texture = inFrame.Get(*band, 2000, 80);  // 8x tall, 2x wide
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(WidthOf(texture), SpriteCache::kMaxSide);
    }
    EXPECT_EQ(inFrame.rasterizations(), 1);
}

}  // namespace
}  // namespace render_test
