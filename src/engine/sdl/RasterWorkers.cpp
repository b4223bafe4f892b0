/*
 * Makes surfaces from SVG text on a pool of threads. Submit puts a job in wantedNow_ or ahead_,
 * and Run serves wantedNow_ first: it asks the store, then rasterizes the picture whole or, if it
 * is large, cuts it into bands that several threads draw into one shared surface. Results gather
 * in finished_ until TakeFinished collects them. mutex_ guards the queues, inProgress_, finished_
 * and the shared tally of a cut picture; settled_ signals WaitIdle.
 */
#include "engine/sdl/RasterWorkers.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_thread.h>

#include "engine/HeapTrim.h"
#include "engine/sdl/RasterStore.h"
#include "engine/sdl/SvgRows.h"

namespace engine::sdl {

// SDL reads the text in place, so it must stay alive until the source is closed. Null means
// failure, with the reason in SDL_GetError of the calling thread.
UniqueSurface RasterizeSvgText(const std::string& text, int width, int height) {
    // IMG_LoadSizedSVG_RW leaves its source open: close it here.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
    if (!rw) {
        return nullptr;
    }
    UniqueSurface surface(IMG_LoadSizedSVG_RW(rw, width, height));
    SDL_RWclose(rw);
    return surface;
}

// Checks `rows` rows from firstRow, or down to the bottom when `rows` is negative. "False" also
// covers surfaces it cannot judge: not 4 bytes a pixel, no alpha channel, or a failed lock.
bool EveryPixelOpaque(SDL_Surface& surface, int firstRow, int rows) {
    const SDL_PixelFormat& format = *surface.format;
    if (format.BytesPerPixel != 4 || format.Amask == 0) {
        return false;
    }
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) {
        return false;
    }
    const int last = rows < 0 ? surface.h : std::min(surface.h, firstRow + rows);
    const Uint32 alpha = format.Amask;
    bool opaque = true;
    for (int y = std::max(firstRow, 0); y < last && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface.pixels) + std::ptrdiff_t(y) * surface.pitch);
        // ANDing a row together keeps an alpha bit only if each pixel has it: alphas ff and fe
        // give fe, so the row is not opaque and the scan stops there.
        Uint32 all = alpha;
        for (int x = 0; x < surface.w; ++x) {
            all &= row[x];
        }
        opaque = (all & alpha) == alpha;
    }
    if (SDL_MUSTLOCK(&surface)) {
        SDL_UnlockSurface(&surface);
    }
    return opaque;
}

// A picture being made in bands: the whole surface, which each band fills its rows of.
struct RasterWorkers::Split {
    SvgRows cut;
    float scale = 0;  // raster pixels per root pixel, as the whole picture has it
    Finished result;
    // Counted down under mutex_; the thread that brings it to zero delivers the picture.
    int bandsLeft = 0;
};

int RasterWorkers::DefaultThreads() {
    // hardware_concurrency may return 0 when the count is unknown, which the clamp turns into one
    // thread. 3 cores give 2 threads, 8 give 4.
    const int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 4);
}

RasterWorkers::RasterWorkers(int threads, std::shared_ptr<RasterStore> store)
    : store_(std::move(store)) {
    // A count below one still starts a thread, or submitted jobs would never be taken.
    threads_.reserve(std::size_t(std::max(1, threads)));
    for (int i = 0; i < std::max(1, threads); ++i) {
        threads_.emplace_back([this] {
            Run();
            // SDL frees a thread's error text on exit only for threads it started itself.
            SDL_TLSCleanup();
        });
    }
}

// Waiting jobs are dropped, while a thread in the middle of a raster finishes it before the join
// returns.
RasterWorkers::~RasterWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        wantedNow_.clear();
        ahead_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_) {
        t.join();
    }
}

void RasterWorkers::Submit(Job job) {
    {
        std::lock_guard lock(mutex_);
        // Read before the job is moved into the queue. The null split marks a whole picture, not a
        // band.
        const bool now = job.wantedNow;
        (now ? wantedNow_ : ahead_).push_back({std::move(job), nullptr, 0, 0});
    }
    wake_.notify_one();
}

// Moves the waiting tasks of this key, bands included, to the end of wantedNow_ in their order.
// Nothing needs waking, as the tasks were already in a queue the threads watch. A task being
// worked on is not affected.
void RasterWorkers::Hurry(const std::string& key) {
    std::lock_guard lock(mutex_);
    for (auto it = ahead_.begin(); it != ahead_.end();) {
        if (it->job.key == key) {
            it->job.wantedNow = true;
            wantedNow_.push_back(std::move(*it));
            it = ahead_.erase(it);
        } else {
            ++it;
        }
    }
}

void RasterWorkers::TakeFinished(std::vector<Finished>& out) {
    std::lock_guard lock(mutex_);
    for (Finished& f : finished_) {
        out.push_back(std::move(f));
    }
    finished_.clear();
    settled_.notify_all();
}

// Stricter than WaitIdle, which does not look at finished_: after WaitIdle returns, this stays
// false until the results are taken.
bool RasterWorkers::idle() const {
    std::lock_guard lock(mutex_);
    return wantedNow_.empty() && ahead_.empty() && inProgress_ == 0 && finished_.empty();
}

void RasterWorkers::WaitIdle() {
    std::unique_lock lock(mutex_);
    settled_.wait(lock,
                  [this] { return wantedNow_.empty() && ahead_.empty() && inProgress_ == 0; });
}

void RasterWorkers::Run() {
    for (;;) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock,
                       [this] { return stopping_ || !wantedNow_.empty() || !ahead_.empty(); });
            if (stopping_) {
                return;
            }
            std::deque<Task>& queue = wantedNow_.empty() ? ahead_ : wantedNow_;
            task = std::move(queue.front());
            queue.pop_front();
            // Raised under the same lock as the pop, so WaitIdle cannot take a task in hand for no
            // work.
            ++inProgress_;
            if (!task.split && store_) {
                // The store may wait for its own reading or go to disk, so the other threads must
                // not be held up meanwhile. Bands skip this: their picture was looked up before it
                // was cut.
                lock.unlock();
                if (Finished kept = FromStore(task.job); kept.surface) {
                    lock.lock();
                    finished_.push_back(std::move(kept));
                    --inProgress_;
                    lock.unlock();
                    settled_.notify_all();
                    continue;
                }
                lock.lock();
            }
            // On success `task` has become the first band and the rest are in `queue`, so the
            // other threads are woken. With a single thread, cutting would gain nothing.
            if (!task.split && threads_.size() > 1 &&
                task.job.width * task.job.height >= kBandPixels && CutIntoBands(task, queue)) {
                lock.unlock();
                wake_.notify_all();
            }
        }
        if (task.split) {
            RasterizeBand(task);
            continue;
        }
        Finished done = Rasterize(task.job);
        Keep(task.job, done);
        {
            std::lock_guard lock(mutex_);
            // Added under the same lock that lowers inProgress_, so once WaitIdle returns the
            // result is there to take.
            finished_.push_back(std::move(done));
            --inProgress_;
        }
        settled_.notify_all();
        ReturnMemoryWhenIdle();
    }
}

void RasterWorkers::ReturnMemoryWhenIdle() {
    // Each thread's malloc arena keeps what the rasterizer freed; after a burst of work
    // (a scene's pictures) it goes back to the system rather than staying resident.
    {
        std::lock_guard lock(mutex_);
        if (!wantedNow_.empty() || !ahead_.empty() || inProgress_ != 0) {
            return;
        }
    }
    TrimHeap();
}

// Called with mutex_ held, as it adds to `queue`. When it returns false, `task` is unchanged and
// gets rasterized whole.
bool RasterWorkers::CutIntoBands(Task& task, std::deque<Task>& queue) {
    std::optional<SvgRows> cut = SvgRows::Of(*task.job.source);
    if (!cut) {
        return false;
    }
    // The size SDL_image gives the whole picture for the asked width and height.
    const float scale =
        std::min(float(task.job.width) / cut->width(), float(task.job.height) / cut->height());
    const int width = int(std::ceil(cut->width() * scale));
    const int height = int(std::ceil(cut->height() * scale));
    const int bands = std::min(int(threads_.size()), height / kLeastBandRows);
    if (bands < 2) {
        return false;
    }
    UniqueSurface whole(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!whole) {
        return false;
    }
    // `opaque` starts as true because each band can only take it away.
    auto split = std::make_shared<Split>(
        Split{*cut, scale, {task.job.key, task.job.scale, nullptr, {}, true}, bands});
    split->result.surface = std::move(whole);
    // Rounded up so the bands cover the full height: 1000 rows in 3 bands give 334, 334 and 332.
    const int rowsPerBand = (height + bands - 1) / bands;
    // Counting down while pushing to the front leaves the bands in order, ahead of other waiting
    // pictures. Band 0 stays with the caller, whose inProgress_ count already covers it.
    for (int band = bands - 1; band >= 0; --band) {
        const int first = band * rowsPerBand;
        Task piece{task.job, split, first, std::min(rowsPerBand, height - first)};
        if (band == 0) {
            task = std::move(piece);
        } else {
            queue.push_front(std::move(piece));
        }
    }
    return true;
}

// Draws one band and copies it into its own rows of the shared surface. Bands have no rows in
// common, so the copying needs no lock; only the tally afterwards does.
void RasterWorkers::RasterizeBand(const Task& task) {
    Split& split = *task.split;
    SDL_Surface& whole = *split.result.surface;
    UniqueSurface band =
        RasterizeSvgText(split.cut.Band(split.scale, task.firstRow, task.rows), whole.w, task.rows);
    std::string error;
    if (!band) {
        error = SDL_GetError();
    } else {
        // Rounding may give a band a pixel more than its rows: the whole picture's size wins.
        const int w = std::min(band->w, whole.w);
        const int h = std::min(band->h, task.rows);
        auto* target =
            static_cast<Uint8*>(whole.pixels) + std::ptrdiff_t(task.firstRow) * whole.pitch;
        if (SDL_ConvertPixels(w, h, band->format->format, band->pixels, band->pitch,
                              SDL_PIXELFORMAT_ARGB8888, target, whole.pitch) != 0) {
            error = SDL_GetError();
        }
    }
    // Looks at the shared surface, not the band: rows a short band did not fill are still zero,
    // hence transparent.
    const bool opaque = error.empty() && EveryPixelOpaque(whole, task.firstRow, task.rows);
    bool last = false;
    {
        std::lock_guard lock(mutex_);
        split.result.opaque = split.result.opaque && opaque;
        // The first error is kept, and a single failed band drops the whole picture, which is then
        // delivered without a surface.
        if (!error.empty() && split.result.error.empty()) {
            split.result.error = error;
        }
        last = --split.bandsLeft == 0;
        if (last && !split.result.error.empty()) {
            split.result.surface.reset();
        }
    }
    if (last) {
        // The other bands are done with the picture: it is this thread's alone now.
        Keep(task.job, split.result);
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(split.result));
    }
    {
        std::lock_guard lock(mutex_);
        // Lowered only after the last band has delivered the picture, so WaitIdle does not return
        // ahead of it.
        --inProgress_;
    }
    settled_.notify_all();
    ReturnMemoryWhenIdle();
}

// No surface means the store had no match; the error stays empty, and Run goes on to rasterize.
RasterWorkers::Finished RasterWorkers::FromStore(const Job& job) {
    Finished kept{job.key, job.scale, nullptr, {}};
    kept.surface = store_->Find(*job.source, job.width, job.height, kept.opaque);
    return kept;
}

void RasterWorkers::Keep(const Job& job, const Finished& done) {
    if (store_ && done.surface) {
        store_->Keep(*job.source, job.width, job.height, *done.surface, done.opaque);
    }
}

RasterWorkers::Finished RasterWorkers::Rasterize(const Job& job) {
    Finished done{job.key, job.scale, RasterizeSvgText(*job.source, job.width, job.height), {}};
    if (done.surface && done.surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // The renderers' own texture format: the renderer's thread then only copies.
        done.surface.reset(
            SDL_ConvertSurfaceFormat(done.surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    // Reached with null whether the rasterizing or the conversion failed; both leave their reason
    // in SDL_GetError.
    if (!done.surface) {
        done.error = SDL_GetError();
    } else {
        done.opaque = EveryPixelOpaque(*done.surface);
    }
    return done;
}

}  // namespace engine::sdl
