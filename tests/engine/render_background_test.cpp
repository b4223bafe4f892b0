// Pictures made on worker threads, as the window draws: the frame never waits for a raster,
// knows when it lacks one, and stand-ins and pictures made ahead keep frames whole.

#include "engine/sdl/SpriteCache.h"
#include "render_fixture.h"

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

}  // namespace
}  // namespace render_test
