// Large pictures are made in bands of rows on several threads: the result must be the picture
// SDL_image makes whole, and documents a band could misplace are made whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <SDL2/SDL_image.h>

#include "engine/sdl/RasterWorkers.h"
#include "engine/sdl/SvgRows.h"

namespace {

using engine::sdl::RasterWorkers;
using engine::sdl::SvgRows;
using engine::sdl::UniqueSurface;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

UniqueSurface Whole(const std::string& svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    UniqueSurface surface(IMG_LoadSizedSVG_RW(rw, width, height));
    SDL_RWclose(rw);
    return UniqueSurface(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

UniqueSurface InBands(const std::string& svg, int width, int height) {
    RasterWorkers workers(4);
    workers.Submit({"picture", std::make_shared<const std::string>(svg), width, height, 1, true});
    workers.WaitIdle();
    std::vector<RasterWorkers::Finished> done;
    workers.TakeFinished(done);
    EXPECT_EQ(done.size(), 1u);
    return done.empty() ? nullptr : std::move(done.front().surface);
}

// The largest difference of any channel of any pixel.
int LargestDifference(const SDL_Surface& a, const SDL_Surface& b) {
    int largest = 0;
    for (int y = 0; y < a.h; ++y) {
        const auto* ra = static_cast<const Uint8*>(a.pixels) + y * a.pitch;
        const auto* rb = static_cast<const Uint8*>(b.pixels) + y * b.pitch;
        for (int x = 0; x < a.w * 4; ++x) {
            largest = std::max(largest, std::abs(int(ra[x]) - int(rb[x])));
        }
    }
    return largest;
}

TEST(RasterBandsTest, BandsMakeThePictureSdlImageMakesWhole) {
    const std::filesystem::path assets = EGGCHUTE_BUILD_ASSETS;
    struct Case {
        std::string svg;
        int width, height;
    };
    const Case cases[] = {
        // A level background: gradients, strokes and shapes across every band edge.
        {ReadFile(assets / "sprites/field/level1/background.svg"), 1280, 720},
        // A scale that is no whole number, and a viewBox that does not start at 0.
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"500\" "
         "viewBox=\"-50 20 600 1000\"><defs><linearGradient id=\"g\" x1=\"0%\" y1=\"0%\" "
         "x2=\"0%\" y2=\"100%\"><stop offset=\"0\" stop-color=\"#204080\"/><stop offset=\"1\" "
         "stop-color=\"#f0c040\"/></linearGradient></defs><rect x=\"-50\" y=\"20\" width=\"600\" "
         "height=\"1000\" fill=\"url(#g)\"/><circle cx=\"250\" cy=\"520\" r=\"240\" "
         "fill=\"#c03020\" stroke=\"#000\" stroke-width=\"9\"/></svg>",
         613, 1021},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.svg.empty());
        ASSERT_TRUE(SvgRows::Of(c.svg));
        UniqueSurface whole = Whole(c.svg, c.width, c.height);
        UniqueSurface bands = InBands(c.svg, c.width, c.height);
        ASSERT_TRUE(whole && bands);
        ASSERT_EQ(bands->w, whole->w);
        ASSERT_EQ(bands->h, whole->h);
        // Edge coverage may round a step apart where a band starts.
        EXPECT_LE(LargestDifference(*whole, *bands), 6) << c.width << "x" << c.height;
    }
}

TEST(RasterBandsTest, DocumentsABandCouldMisplaceAreNotCut) {
    const std::string open = "<svg xmlns=\"http://www.w3.org/2000/svg\" ";
    const std::string body = "><rect width=\"10\" height=\"10\"/></svg>";
    const std::pair<const char*, bool> cases[] = {
        {"width=\"100\" height=\"50\" viewBox=\"0 0 200 100\"", true},
        {"width='100px' height='50px' viewBox='0,0,200,100'", true},
        {"width=\"100\" height=\"50\"", false},                           // no viewBox
        {"width=\"100%\" height=\"50\" viewBox=\"0 0 200 100\"", false},  // a unit
        {"width=\"100\" height=\"100\" viewBox=\"0 0 200 100\"", false},  // centred
        {"width=\"100\" height=\"50\" viewBox=\"0 0 200 100\" "
         "preserveAspectRatio=\"none\"",
         false},
        // Not XML (found by fuzzing): a nameless attribute, a '<' inside a value.
        {"=\"x\" width=\"100\" height=\"50\" viewBox=\"0 0 200 100\"", false},
        {"width=\"100\" height=\"50\" viewBox=\"0 0 200 100\" id=\"a<stop\"", false},
    };
    for (const auto& [attributes, cut] : cases) {
        EXPECT_EQ(SvgRows::Of(open + attributes + body).has_value(), cut) << attributes;
    }
    // Percentages outside gradients follow the viewport, which a band narrows.
    EXPECT_FALSE(SvgRows::Of(open + "width=\"100\" height=\"50\" viewBox=\"0 0 200 100\">" +
                             "<rect width=\"100%\" height=\"50%\"/></svg>"));
    EXPECT_FALSE(SvgRows::Of("<svg/>"));
}

}  // namespace

// A page's memory keeps its largest size for good: the pictures being made at once stay within
// the bound (a band counted with its picture), one larger than the bound is made alone, and
// every picture is made however long the queue.
TEST(RasterBandsTest, PicturesMadeAtOnceStayWithinTheBytesInFlight) {
    const auto svg = std::make_shared<const std::string>(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
        "<circle cx=\"50\" cy=\"50\" r=\"40\" fill=\"#3070c0\"/></svg>");
    const RasterWorkers::Job large{"large", svg, 600, 600, 6, true};
    const RasterWorkers::Job small{"small", svg, 40, 40, 0.4f, false};
    const std::size_t largeCost = RasterWorkers::RasterCost(large);
    const std::size_t smallCost = RasterWorkers::RasterCost(small);
    struct Case {
        std::size_t bound;
        std::size_t mostAtOnce;
    };
    for (const Case c : {Case{largeCost + 2 * smallCost, largeCost + 2 * smallCost},
                         Case{largeCost, largeCost}, Case{largeCost / 2, largeCost}}) {
        RasterWorkers workers(4, nullptr, c.bound);
        for (int i = 0; i < 3; ++i) {
            workers.Submit(large);
            for (int j = 0; j < 4; ++j) {
                workers.Submit(small);
            }
        }
        workers.WaitIdle();
        std::vector<RasterWorkers::Finished> done;
        workers.TakeFinished(done);
        ASSERT_EQ(done.size(), 15u) << c.bound;
        for (const RasterWorkers::Finished& f : done) {
            EXPECT_TRUE(f.surface) << f.key << ": " << f.error;
        }
        EXPECT_LE(workers.peakBytesInFlight(), c.mostAtOnce) << c.bound;
    }
}
