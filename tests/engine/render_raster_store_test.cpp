// Rasters kept between runs: a kept raster comes back byte for byte, and any file that does not
// match the asset, the size or the build, or is damaged, is never used and is written afresh.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/sdl/RasterStore.h"
#include "engine/sdl/RasterWorkers.h"
#include "engine/sdl/SpriteCache.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::sdl::RasterStore;
using engine::sdl::UniqueSurface;

// The size kSvg declares, so its raster is 40 * 30 * 4 = 4800 bytes of pixels.
constexpr int kWidth = 40, kHeight = 30;
constexpr std::string_view kBuild = "build 1";

// Half opaque, half see-through: format, alpha and rows all show in the bytes.
const std::string kSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">"
    "<rect width=\"20\" height=\"30\" fill=\"#3080c0\"/>"
    "<circle cx=\"30\" cy=\"15\" r=\"8\" fill=\"#e04010\" fill-opacity=\"0.5\"/></svg>";

// Rasterizes directly, with no store involved: the reference that found rasters are compared with.
UniqueSurface Made(const std::string& svg = kSvg) {
    return engine::sdl::RasterizeSvgText(svg, kWidth, kHeight);
}

// Copies only the w * 4 bytes of pixels in each row. Padding up to the pitch is left out, so equal
// pictures compare equal even when their surfaces pad rows differently.
std::vector<std::uint8_t> Bytes(const SDL_Surface& s) {
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < s.h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch;
        bytes.insert(bytes.end(), row, row + s.w * 4);
    }
    return bytes;
}

// What a run finds for the fixture's picture.
UniqueSurface FoundByANewRun(const fs::path& folder, std::string_view build = kBuild,
                             const std::string& svg = kSvg, int width = kWidth) {
    // A fresh store has only the files to go by, which is what makes this stand for another run.
    // The surface returned is owned by the caller and outlives the store.
    RasterStore store(folder, build);
    bool opaque = true;
    return store.Find(svg, width, kHeight, opaque);
}

void KeepTheFixture(const fs::path& folder) {
    RasterStore store(folder, kBuild);
    UniqueSurface made = Made();
    ASSERT_NE(made, nullptr);
    store.Keep(kSvg, kWidth, kHeight, *made, false);
    // Callers look for the file right after this returns, so the write has to be finished here.
    store.Flush();
}

// Reads the whole file, lets the change edit or resize it in memory, and writes it back. The
// temporary stream closes at the end of its statement, so the new bytes are on disk when this
// returns.
void Rewrite(const fs::path& file, const std::function<void(std::string&)>& change) {
    std::string bytes = support::ReadWholeFile(file);
    change(bytes);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(RasterStore, AKeptRasterComesBackByteForByteInAnotherRunAndInItsOwn) {
    support::TempFolder folder;
    const fs::path rasters = folder.path() / "rasters";  // made when first written
    UniqueSurface made = Made();
    ASSERT_NE(made, nullptr);
    {
        RasterStore store(rasters, kBuild);
        // Starts as the opposite of the false handed to Keep, so the check at the end of the test
        // can tell that Find really set it.
        bool opaque = true;
        EXPECT_EQ(store.Find(kSvg, kWidth, kHeight, opaque), nullptr);
        store.Keep(kSvg, kWidth, kHeight, *made, false);
        store.Flush();
        UniqueSurface own = store.Find(kSvg, kWidth, kHeight, opaque);  // read from the file
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(Bytes(*own), Bytes(*made));
    }
    RasterStore next(rasters, kBuild);
    bool opaque = true;
    UniqueSurface found = next.Find(kSvg, kWidth, kHeight, opaque);  // read in at its start
    ASSERT_NE(found, nullptr);
    // Bytes carries neither format nor dimensions: a 30x40 surface would give as many bytes as a
    // 40x30 one. They are therefore compared separately.
    EXPECT_EQ(found->format->format, made->format->format);
    EXPECT_EQ(found->w, made->w);
    EXPECT_EQ(found->h, made->h);
    EXPECT_EQ(Bytes(*found), Bytes(*made));
    EXPECT_FALSE(opaque);
}

TEST(RasterStore, AFileThatDoesNotMatchOrIsDamagedIsNeverUsedAndIsWrittenAfresh) {
    // The defaults ask for exactly what KeepTheFixture kept, so a case names only what differs.
    // Without a damage function the file stays intact and the request is what does not match.
    struct Case {
        const char* fault;
        std::function<void(const fs::path& file)> damage;
        std::string build = std::string(kBuild);
        std::string svg = kSvg;
        int width = kWidth;
    };
    // XOR with a nonzero value is sure to change the byte, whatever it held. The offset is
    // captured by value because the returned function outlives this call.
    const auto flipByte = [](std::size_t at) {
        return [at](const fs::path& f) { Rewrite(f, [at](std::string& b) { b[at] ^= 0x5a; }); };
    };
    // A file is a 64-byte header and 4800 bytes of pixels, 4864 in all. Offset 64 + 1234 thus
    // falls among the pixels and 40 in the header, and the truncated case keeps 2432 bytes.
    const std::vector<Case> cases = {
        {"the picture changed", {}, std::string(kBuild), kSvg + " "},
        {"another window size", {}, std::string(kBuild), kSvg, kWidth + 1},
        {"another build", {}, "build 2"},
        {"a pixel damaged", flipByte(64 + 1234)},
        {"the header damaged", flipByte(40)},
        {"truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"a byte too many",
         [](const fs::path& f) { Rewrite(f, [](std::string& b) { b += 'x'; }); }},
        {"empty", [](const fs::path& f) { fs::resize_file(f, 0); }},
        {"foreign",
         [](const fs::path& f) { std::ofstream(f, std::ios::trunc) << "not a picture at all"; }},
        // A header naming the largest picture it may, with no pixels after it.
        {"a header asking for a huge picture",
         [](const fs::path& f) {
             // Both sides become 8192, which would call for 8192 * 8192 * 4 bytes, or 256 MiB, of
             // pixels, while the file is cut to its 64 header bytes.
             Rewrite(f, [](std::string& b) {
                 const std::int32_t side = 8192;
                 std::memcpy(b.data() + 40, &side, 4);
                 std::memcpy(b.data() + 44, &side, 4);
                 b.resize(64);
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // A new folder for each case, so that neither damage nor a rewritten file carries over to
        // the next.
        support::TempFolder folder;
        KeepTheFixture(folder.path());
        // Named by the fixture's own text, size and build, not the case's: this is the file that
        // exists and gets damaged.
        const fs::path file = RasterStore(folder.path(), kBuild).FileOf(kSvg, kWidth, kHeight);
        // Without this check a raster that was never written would also give null below, and the
        // case would prove nothing.
        ASSERT_TRUE(fs::exists(file));
        // Calling an empty std::function throws, and the first three cases have none.
        if (c.damage) {
            c.damage(file);
        }
        EXPECT_EQ(FoundByANewRun(folder.path(), c.build, c.svg, c.width), nullptr);
        {
            // Also when read later in the run rather than at its start.
            RasterStore store(folder.path(), c.build);
            // With nothing queued to write, the flush comes before Find so that the lookup happens
            // later in the store's life, unlike in FoundByANewRun, which asks at once.
            store.Flush();
            bool opaque = false;
            EXPECT_EQ(store.Find(c.svg, c.width, kHeight, opaque), nullptr);
        }
        // The raster made instead replaces the file, and the next run has it.
        {
            RasterStore store(folder.path(), c.build);
            UniqueSurface made = Made(c.svg);
            store.Keep(c.svg, c.width, kHeight, *made, false);
            store.Flush();
        }
        UniqueSurface found = FoundByANewRun(folder.path(), c.build, c.svg, c.width);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(Bytes(*found), Bytes(*Made(c.svg)));
    }
}

// The budget holds exactly three files of 4864 bytes, 14592 in all. An earlier run fills it with
// a, b and c; a second run uses a again and offers d, e and f, which shows both the order of
// eviction and the refusal once only files used in this run remain.
TEST(RasterStore, StaysWithinItsBudgetLettingGoOfWhatThisRunDidNotUseFirst) {
    support::TempFolder folder;
    UniqueSurface made = Made();
    const std::uintmax_t oneFile = 64 + std::uintmax_t(made->w) * std::uintmax_t(made->h) * 4;
    const std::uintmax_t budget = 3 * oneFile;
    // A trailing comment changes the SVG text but not the picture. Each letter gets a file of its
    // own, of the same size, and one surface serves for all of them.
    const auto svgOf = [](char name) { return kSvg + "<!-- " + name + " -->"; };
    const auto keep = [&](RasterStore& store, char name) {
        store.Keep(svgOf(name), kWidth, kHeight, *made, false);
    };
    const auto fileOf = [&](char name) {
        return RasterStore(folder.path(), kBuild, budget).FileOf(svgOf(name), kWidth, kHeight);
    };
    {
        RasterStore earlier(folder.path(), kBuild, budget);
        keep(earlier, 'a');
        keep(earlier, 'b');
        keep(earlier, 'c');
        // The files must be written before their times are set below, or there would be nothing to
        // set and a later write would renew the time.
        earlier.Flush();
    }
    // As an earlier day's run: b the oldest.
    const auto now = fs::file_time_type::clock::now();
    fs::last_write_time(fileOf('a'), now - std::chrono::hours(2));
    fs::last_write_time(fileOf('b'), now - std::chrono::hours(3));
    fs::last_write_time(fileOf('c'), now - std::chrono::hours(1));
    {
        RasterStore run(folder.path(), kBuild, budget);
        bool opaque = false;
        // This use protects a: by age alone it would go after b, being two hours old where c is
        // one, and c would stay.
        EXPECT_NE(run.Find(svgOf('a'), kWidth, kHeight, opaque), nullptr);  // used again
        keep(run, 'd');  // room made: b goes (c is newer, a was used)
        keep(run, 'e');  // c goes
        keep(run, 'f');  // this run's own fill the budget: not kept
        run.Flush();
    }
    EXPECT_TRUE(fs::exists(fileOf('a')));
    EXPECT_FALSE(fs::exists(fileOf('b')));
    EXPECT_FALSE(fs::exists(fileOf('c')));
    EXPECT_TRUE(fs::exists(fileOf('d')));
    EXPECT_TRUE(fs::exists(fileOf('e')));
    EXPECT_FALSE(fs::exists(fileOf('f')));
    // Sums everything in the folder, not just the files named above. With a, d and e left the
    // total equals the budget, which is still within it.
    std::uintmax_t total = 0;
    for (const auto& item : fs::directory_iterator(folder.path())) {
        total += item.file_size();
    }
    EXPECT_LE(total, budget);
}

TEST(RasterStore, AFolderThatCannotBeWrittenKeepsNothingAndStopsNothing) {
    support::TempFolder folder;
    // A plain file stands at the folder's path, so the folder can be neither created nor listed.
    const fs::path blocked = folder.Write("rasters", "a file where the folder would be");
    RasterStore store(blocked, kBuild);
    UniqueSurface made = Made();
    store.Keep(kSvg, kWidth, kHeight, *made, true);
    store.Flush();
    bool opaque = false;
    EXPECT_EQ(store.Find(kSvg, kWidth, kHeight, opaque), nullptr);
    // The obstacle must survive: the store may not delete or overwrite it to make its folder.
    EXPECT_EQ(support::ReadWholeFile(blocked), "a file where the folder would be");
}

// Through the sprite cache, on a screen: a picture too large to make in the frame has no
// stand-in on its first frame, unless the store kept it; drawn from the store, it is the same.
TEST(RasterStore, TheSpriteCacheDrawsAKeptPictureInItsFirstFrameAsMadeBefore) {
    support::TempFolder folder;
    const std::string big =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" "
        "height=\"300\"><rect width=\"400\" height=\"300\" fill=\"#208040\"/>"
        "<circle cx=\"200\" cy=\"150\" r=\"120\" fill=\"#f0c020\"/></svg>";
    folder.Write("sprites/big.svg", big);
    folder.Write("sprites/small.svg", kSvg);
    const engine::Image bigImage{"big.svg", 400, 300};
    const engine::Image smallImage{"small.svg", 40, 30};
    engine::Log log;
    // One whole run: new target, renderer, store and cache over the same raster folder. The first
    // call has to make the big picture and leaves files behind; the second finds them. The flag
    // reports whether the big picture was there at the first request.
    const auto drawn = [&](bool& firstFrameWhole) {
        UniqueSurface target(
            SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_ARGB8888));
        engine::sdl::UniqueRenderer renderer(SDL_CreateSoftwareRenderer(target.get()));
        auto store = std::make_shared<RasterStore>(folder.path() / "rasters", kBuild);
        std::vector<std::uint8_t> pixels;
        {
            // The cache lives in an inner block so that it ends before its renderer, whose
            // textures it hands out, and before the store is flushed.
            engine::sdl::SpriteCache sprites(*renderer, folder.path() / "sprites", log,
                                             engine::sdl::Rasterizing::InBackground,
                                             SDL_PIXELFORMAT_ARGB8888, store);
            sprites.NextFrame();
            firstFrameWhole = sprites.Get(bigImage, 400, 300) != nullptr;
            sprites.WaitForRasters();
            // As in the first frame, NextFrame comes before Get; here it follows the wait, so the
            // raster made in the background can be drawn.
            sprites.NextFrame();
            SDL_RenderCopy(renderer.get(), sprites.Get(bigImage, 400, 300), nullptr, nullptr);
            const SDL_Rect corner{0, 0, 40, 30};
            SDL_RenderCopy(renderer.get(), sprites.Get(smallImage, 40, 30), nullptr, &corner);
            pixels = Bytes(*target);
        }
        store->Flush();
        return pixels;
    };
    // Starts as the opposite of what the first run should report; that run leaves it false, so the
    // second check is not met by a leftover value either.
    bool firstWhole = true;
    const std::vector<std::uint8_t> made = drawn(firstWhole);
    EXPECT_FALSE(firstWhole);
    // One file for the big picture and one for the small, and nothing else left in the folder.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(folder.path() / "rasters"), fs::directory_iterator{}),
        2);
    const std::vector<std::uint8_t> kept = drawn(firstWhole);
    EXPECT_TRUE(firstWhole);
    // Compares the whole 400x300 target, with the small picture drawn over the corner, so both
    // rasters have to come back unchanged.
    EXPECT_EQ(kept, made);
}

}  // namespace
