// Text blocks larger than a texture holds: rendered smaller and drawn scaled up, said once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/TextCache.h"

namespace {

const std::filesystem::path kFont =
    std::filesystem::path(EGGCHUTE_BUILD_ASSETS) / "fonts" / "DejaVuSans.ttf";

int Mentions(const std::vector<std::string>& lines, const std::string& what) {
    int count = 0;
    for (const std::string& line : lines) {
        count += line.find(what) != std::string::npos;
    }
    return count;
}

// A window of 16384 lines made the policy text taller than any texture; it was not drawn, and
// its error was logged at every redraw.
TEST(TextCacheTest, TextTooLargeForATextureIsDrawnScaledAndSaidOnce) {
    const auto fonts = engine::sdl::SdlSubsystem::Fonts();
    ASSERT_NE(fonts, nullptr);
    engine::sdl::UniqueSurface target(
        SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    ASSERT_NE(renderer, nullptr);
    {
        engine::Log log;
        constexpr int kMostSide = 256;
        engine::sdl::TextCache texts(*renderer, kFont, log, kMostSide);
        const std::string paragraph =
            "A paragraph long enough to wrap onto several lines at this width, and so to be taller "
            "than the texture limit of this test when drawn with lines of eighty pixels.";
        for (const std::string& text : {paragraph, paragraph + " Again."}) {
            SCOPED_TRACE(text);
            for (int redraw = 0; redraw < 3; ++redraw) {
                const auto* block = texts.Get(text, 80, false, 600, engine::TextAlignment::Left);
                ASSERT_NE(block, nullptr);
                EXPECT_LE(block->width, kMostSide);
                EXPECT_LE(block->height, kMostSide);
                // Drawn at the size asked for: lines of 80 px from smaller texture lines.
                EXPECT_NEAR(block->scale * float(block->lineSkip), 80.0f, 0.01f);
                EXPECT_GT(block->scale, 1.5f);
            }
        }
        EXPECT_EQ(texts.rasterizations(), 2);
        const std::vector<std::string> lines = log.TakeLines();
        EXPECT_EQ(Mentions(lines, "larger than a texture holds"), 1);
        EXPECT_EQ(Mentions(lines, "too large"), 0);

        // Text that fits is drawn as it was.
        const auto* small = texts.Get("Fits", 20, false, 0, engine::TextAlignment::Left);
        ASSERT_NE(small, nullptr);
        EXPECT_NEAR(small->scale, 1.0f, 0.01f);
    }
    SDL_DestroyRenderer(renderer);
}

// Blocks a scene no longer draws go on its change; those drawn in its last frames stay.
TEST(TextCacheTest, BlocksNotDrawnInTheLastFramesGo) {
    const auto fonts = engine::sdl::SdlSubsystem::Fonts();
    ASSERT_NE(fonts, nullptr);
    engine::sdl::UniqueSurface target(
        SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    engine::sdl::UniqueRenderer renderer(SDL_CreateSoftwareRenderer(target.get()));
    ASSERT_NE(renderer, nullptr);
    engine::Log log;
    engine::sdl::TextCache texts(*renderer, kFont, log);
    const auto draw = [&texts](const char* text) {
        return texts.Get(text, 20, false, 0, engine::TextAlignment::Left) != nullptr;
    };
    ASSERT_TRUE(draw("Gone"));
    texts.EndFrame();
    for (int frame = 0; frame < 5; ++frame) {
        ASSERT_TRUE(draw("Kept"));
        texts.EndFrame();
    }
    EXPECT_TRUE(texts.DropUnusedFor(5));
    EXPECT_FALSE(texts.DropUnusedFor(5));
    draw("Kept");
    EXPECT_EQ(texts.rasterizations(), 2);
    draw("Gone");
    EXPECT_EQ(texts.rasterizations(), 3);
}

}  // namespace
