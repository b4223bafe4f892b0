#include "engine/sdl/RasterWorkers.h"

#include <algorithm>

#include <SDL2/SDL_image.h>

namespace engine::sdl {

int RasterWorkers::DefaultThreads() {
    const int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 4);
}

RasterWorkers::RasterWorkers(int threads) {
    threads_.reserve(std::size_t(std::max(1, threads)));
    for (int i = 0; i < std::max(1, threads); ++i) {
        threads_.emplace_back([this] { Run(); });
    }
}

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
        (job.wantedNow ? wantedNow_ : ahead_).push_back(std::move(job));
    }
    wake_.notify_one();
}

void RasterWorkers::Hurry(const std::string& key) {
    std::lock_guard lock(mutex_);
    const auto it =
        std::find_if(ahead_.begin(), ahead_.end(), [&key](const Job& j) { return j.key == key; });
    if (it != ahead_.end()) {
        it->wantedNow = true;
        wantedNow_.push_back(std::move(*it));
        ahead_.erase(it);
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
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock,
                       [this] { return stopping_ || !wantedNow_.empty() || !ahead_.empty(); });
            if (stopping_) {
                return;
            }
            std::deque<Job>& queue = wantedNow_.empty() ? ahead_ : wantedNow_;
            job = std::move(queue.front());
            queue.pop_front();
            ++inProgress_;
        }
        Finished done = Rasterize(job);
        {
            std::lock_guard lock(mutex_);
            finished_.push_back(std::move(done));
            --inProgress_;
        }
        settled_.notify_all();
    }
}

RasterWorkers::Finished RasterWorkers::Rasterize(const Job& job) {
    Finished done{job.key, job.scale, nullptr, {}};
    // IMG_LoadSizedSVG_RW leaves its source open: close it here.
    SDL_RWops* rw = SDL_RWFromConstMem(job.source->data(), int(job.source->size()));
    if (!rw) {
        done.error = SDL_GetError();
        return done;
    }
    UniqueSurface surface(IMG_LoadSizedSVG_RW(rw, job.width, job.height));
    SDL_RWclose(rw);
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // The renderers' own texture format: the renderer's thread then only copies.
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    if (!surface) {
        done.error = SDL_GetError();
    }
    done.surface = std::move(surface);
    return done;
}

}  // namespace engine::sdl
