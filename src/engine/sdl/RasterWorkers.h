#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/sdl/SdlHandles.h"

namespace engine::sdl {

class RasterStore;

// SVG text rasterized by SDL_image at about width x height (its own aspect kept); nullptr
// with SDL_GetError() set when the text is no picture. Safe on any thread.
UniqueSurface RasterizeSvgText(const std::string& text, int width, int height);

// Every pixel of the rows is opaque (32-bit surfaces with an alpha mask; others are taken as
// not). `rows` < 0: to the last row.
bool EveryPixelOpaque(SDL_Surface& surface, int firstRow = 0, int rows = -1);

// Threads that turn SVG text into ARGB8888 surfaces, so a frame never waits for a large
// raster. Only surfaces are made here; textures belong to the renderer's thread, which takes
// the finished work each frame. Pictures wanted on screen go before those fetched ahead, and
// a large picture is cut into bands of rows that the threads make side by side.
class RasterWorkers {
public:
    struct Job {
        std::string key;                            // the image's path
        std::shared_ptr<const std::string> source;  // SVG text, kept alive while queued
        int width = 0, height = 0;
        float scale = 0;  // raster pixels per native pixel asked for
        bool wantedNow = false;
    };
    struct Finished {
        std::string key;
        float scale = 0;
        UniqueSurface surface;  // null when the text could not be rasterized
        std::string error;
        bool opaque = false;  // every pixel of the surface, found here off the frame
    };

    // A thread per spare core, at least one and at most four.
    static int DefaultThreads();
    // With a store, a raster kept from an earlier run is read instead of made, and one made
    // is given to it.
    explicit RasterWorkers(int threads = DefaultThreads(),
                           std::shared_ptr<RasterStore> store = nullptr);
    ~RasterWorkers();  // finishes the rasters in progress, drops the queued ones
    RasterWorkers(const RasterWorkers&) = delete;
    RasterWorkers& operator=(const RasterWorkers&) = delete;

    void Submit(Job job);
    // A picture asked for ahead is wanted on screen now: it goes before the other ahead work.
    void Hurry(const std::string& key);
    // Appends the work finished since the last call.
    void TakeFinished(std::vector<Finished>& out);
    // Nothing queued, in progress or waiting to be taken.
    bool idle() const;
    // Blocks until idle(); for tests and for the frame that must be whole.
    void WaitIdle();

    // Pictures of at least this many pixels are cut into bands, when there are threads to share.
    static constexpr int kBandPixels = 256 * 1024;
    static constexpr int kLeastBandRows = 48;

private:
    struct Split;
    struct Task {
        Job job;
        std::shared_ptr<Split> split;  // set for a band of a picture cut into bands
        int firstRow = 0, rows = 0;
    };

    void Run();
    // Cuts the task's picture into bands queued first, keeping the first for this thread;
    // false when the picture is made whole.
    bool CutIntoBands(Task& task, std::deque<Task>& queue);
    void RasterizeBand(const Task& task);
    void ReturnMemoryWhenIdle();
    Finished Rasterize(const Job& job);
    Finished FromStore(const Job& job);
    void Keep(const Job& job, const Finished& done);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable settled_;
    std::deque<Task> wantedNow_;
    std::deque<Task> ahead_;
    std::vector<Finished> finished_;
    int inProgress_ = 0;
    bool stopping_ = false;
    std::shared_ptr<RasterStore> store_;
    std::vector<std::thread> threads_;
};

}  // namespace engine::sdl
