#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/sdl/SdlHandles.h"

namespace engine::sdl {

// SVG rasters kept on disk between runs, so a start shows its first scenes without making
// their pictures again. A raster is found by the SVG's bytes, the size asked for and the build
// that made it; a file is used only when its header matches all of them and its pixels match
// their checksum, so a changed picture, another window size, another build or a damaged,
// truncated or foreign file is never shown (such a file is replaced by the next raster made).
//
// Only the start's rasters are kept: those made in its first kStartSeconds. The folder holds
// at most `budgetBytes`: to make room, files not used in this run go first (the oldest first);
// when this run's own fill it, further rasters are not kept. Files are written by a thread of
// the store's own, off the frame; the same thread first reads the kept files in while the
// window and its renderer are being made, so a picture asked for is then already in memory.
// What the start did not ask for is let go at the end of it.
//
// Find and Keep are safe on any thread.
class RasterStore {
public:
    static constexpr std::uintmax_t kDefaultBudgetBytes = 48ull << 20;
    static constexpr int kStartSeconds = 20;

    // `build` names what makes the pixels (the game's version, the rasterizer's, ...).
    RasterStore(std::filesystem::path folder, std::string_view build,
                std::uintmax_t budgetBytes = kDefaultBudgetBytes);
    ~RasterStore();  // writes what is queued
    RasterStore(const RasterStore&) = delete;
    RasterStore& operator=(const RasterStore&) = delete;

    // The raster kept for `svg` asked at width x height, or nullptr. `opaque` is set from the
    // file on success.
    UniqueSurface Find(std::string_view svg, int width, int height, bool& opaque);
    // Queues the raster made for `svg` asked at width x height (32-bit pixels) to be written.
    void Keep(std::string_view svg, int width, int height, const SDL_Surface& raster, bool opaque);
    // Blocks until every queued raster is written or refused; for tests.
    void Flush();

    // The file a raster of `svg` at width x height would have.
    std::filesystem::path FileOf(std::string_view svg, int width, int height) const;

    static constexpr std::string_view kExtension = ".raster";

private:
    struct Read {
        std::filesystem::path file;
        std::uint64_t svgHash = 0, svgSize = 0;
        int askedWidth = 0, askedHeight = 0;
        bool opaque = false;
        UniqueSurface surface;
    };
    struct Pending {
        std::filesystem::path file;
        std::unique_ptr<std::uint8_t[]> bytes;  // header and pixels, as written
        std::size_t size = 0;
        bool touchOnly = false;  // a file found: marked used in this run
    };

    void Run();
    void ReadIn();
    bool StartIsOver() const;
    Read ReadFile(const std::filesystem::path& file, std::uintmax_t size) const;
    void Write(Pending& pending);
    bool MakeRoom(std::uintmax_t bytes, const std::filesystem::path& replaced);

    std::filesystem::path folder_;
    std::uint64_t build_;
    std::uintmax_t budget_;
    std::filesystem::file_time_type runStart_;
    std::chrono::steady_clock::time_point startEnds_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Pending> queue_;
    std::vector<Read> readIn_;  // kept files read at the start, not asked for yet
    bool readingIn_ = true;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace engine::sdl
