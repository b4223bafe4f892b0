// A level of the egg field and a level of the device game in full play, the autoplayer
// playing: the logic's cost per frame, its heap allocations, and the cost of the frame with
// the software renderer at 1920x1080 against a bare SDL loop that makes the very same copies
// (the engine's copies of that frame are recorded and replayed with the same textures on the
// same renderer, so the ratio is the engine's overhead over SDL itself).
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <new>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "PlayingGame.h"
#include "engine/sdl/SdlRenderBackend.h"

// ---- heap allocations: operator new (the game's own) and malloc (everything, SDL too) ----

namespace {

// Each operator new below ends in the malloc defined further down, so one new raises both counts
// by one. Allocations made straight through malloc, as a C library makes them, show in mallocCalls
// alone.
std::atomic<long> newCalls{0};
std::atomic<long> mallocCalls{0};
// EGGCHUTE_ALLOC_SITES=1: where the steady frames allocate, printed after the run.
const bool traceSites = [] {
    // Read once, while statics are initialized. An unset or empty variable leaves tracing off,
    // since the first character has to be '1'.
    const char* trace = std::getenv("EGGCHUTE_ALLOC_SITES");
    return trace && *trace == '1';
}();
// Raised around the measured loops, so starting up and warming up leave no sites behind.
std::atomic<bool> tracing{false};
// Storing a site allocates a map node through operator new, which comes back to NoteSite. This
// flag stops that inner call, which would otherwise recurse without end. It is per thread, so one
// thread's bookkeeping does not silence another's allocations.
thread_local bool inTrace = false;

// A call stack used as a map key: allocations reached by the same return addresses share one
// count. Entries of `frames` at `depth` and beyond carry no meaning.
struct Site {
    static constexpr int kDepth = 10;
    void* frames[kDepth];
    int depth;
    // Compares just the filled part of both stacks. When one stack is the beginning of the other,
    // the shorter sorts first, so the order stays strict even for different depths.
    friend bool operator<(const Site& a, const Site& b) {
        return std::lexicographical_compare(a.frames, a.frames + a.depth, b.frames,
                                            b.frames + b.depth);
    }
};
// Created at the first traced allocation, so it stays null when tracing is off, and PrintSites
// then returns at once.
std::map<Site, long>* sites = nullptr;

void NoteSite() {
    if (!tracing.load(std::memory_order_relaxed) || inTrace) {
        return;
    }
    // Raised before backtrace and the map insertion, since either may allocate, and lowered once
    // the count is stored.
    inTrace = true;
    Site site{};
    // Returns how many frames it filled, at most kDepth, innermost first. The top entries
    // therefore belong to the counting code itself, and the caller of interest comes a little
    // further down.
    site.depth = backtrace(site.frames, Site::kDepth);
    if (!sites) {
        sites = new std::map<Site, long>();
    }
    ++(*sites)[site];
    inTrace = false;
}

// Shared by both operator new forms. A zero size becomes 1 because malloc(0) may return null,
// which would be mistaken for exhaustion and throw. The count and the site are noted before the
// attempt, so a failed allocation is counted too.
[[gnu::noinline]] void* Allocate(std::size_t size) {
    newCalls.fetch_add(1, std::memory_order_relaxed);
    NoteSite();
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

}  // namespace

extern "C" {
// glibc's own entry points, declared by hand to reach the real allocator. Finding it with dlsym
// instead could recurse, as dlsym may itself allocate.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
// A definition in the executable takes precedence over the C library's for shared libraries as
// well, which is how SDL's allocations get counted. free is not replaced: the blocks still come
// from glibc's allocator, so its free matches them.
void* malloc(std::size_t size) {
    mallocCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    mallocCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, size);
}
// Counts as one call whether the block grows in place, moves or is new, so the figure is of calls
// and not of bytes or live blocks.
void* realloc(void* p, std::size_t size) {
    mallocCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
}

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// Every block from operator new came from malloc, so all the delete forms hand it to free. The
// sized forms ignore the size.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

// ---- the engine's copies, recorded on their way to SDL ----

namespace {

// One SDL copy call kept by value, because the rectangles and the centre passed by pointer need
// not outlive the call. The has... flags preserve the difference between a null pointer and a
// rectangle of zeros. The texture is borrowed: it has to be alive still when the copy is replayed.
struct Copy {
    SDL_Texture* texture;
    bool hasSource, hasTarget, rotated;
    SDL_Rect source;
    SDL_FRect target;
    double angle;
    bool hasCentre;
    SDL_FPoint centre;
    SDL_RendererFlip flip;
    Uint8 r, g, b, a;
};
// Where Record writes. It is null outside the recorded frame, so copies made in warm-up or by
// other benchmarks pass through unrecorded.
std::vector<Copy>* recording = nullptr;

using CopyF = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*);
using CopyExF = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double,
                        const SDL_FPoint*, SDL_RendererFlip);

// RTLD_NEXT skips the definition in this binary and finds SDL's, which needs SDL as a shared
// library. The static keeps the lookup to the first call. Replay calls through here too, so a
// replayed copy is not recorded again.
CopyF RealCopy() {
    static const auto real = reinterpret_cast<CopyF>(dlsym(RTLD_NEXT, "SDL_RenderCopyF"));
    return real;
}
CopyExF RealCopyEx() {
    static const auto real = reinterpret_cast<CopyExF>(dlsym(RTLD_NEXT, "SDL_RenderCopyExF"));
    return real;
}

void Record(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect* target, bool rotated,
            double angle, const SDL_FPoint* centre, SDL_RendererFlip flip) {
    // A full list drops further copies instead of growing. The recorder thus never allocates
    // inside the measured frame, where its mallocs would be charged to the engine. It also means
    // the caller has to reserve room first: a vector with no capacity records nothing.
    if (!recording || recording->size() == recording->capacity()) {
        return;
    }
    Copy c{};
    c.texture = texture;
    c.hasSource = source != nullptr;
    c.source = source ? *source : SDL_Rect{};
    c.hasTarget = target != nullptr;
    c.target = target ? *target : SDL_FRect{};
    c.rotated = rotated;
    c.angle = angle;
    c.hasCentre = centre != nullptr;
    c.centre = centre ? *centre : SDL_FPoint{};
    c.flip = flip;
    // Colour and alpha modulation are state of the texture, not arguments of the copy, and may
    // change between two copies of one texture. They are read now, at the moment the copy is made.
    SDL_GetTextureColorMod(texture, &c.r, &c.g, &c.b);
    SDL_GetTextureAlphaMod(texture, &c.a);
    recording->push_back(c);
}

}  // namespace

// Takes the place of SDL's function for the whole process: notes the arguments, then passes them
// on unchanged, so the picture is the same as without it.
extern "C" int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                               const SDL_FRect* target) {
    Record(texture, source, target, false, 0, nullptr, SDL_FLIP_NONE);
    return RealCopy()(renderer, texture, source, target);
}

extern "C" int SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture,
                                 const SDL_Rect* source, const SDL_FRect* target, double angle,
                                 const SDL_FPoint* centre, SDL_RendererFlip flip) {
    // Marked as rotated even when the angle is 0, so the replay takes the same SDL function, and
    // the same path through it, as the engine did.
    Record(texture, source, target, true, angle, centre, flip);
    return RealCopyEx()(renderer, texture, source, target, angle, centre, flip);
}

// ---- SVG rasterizations, timed on their way to SDL_image (EGGCHUTE_RASTER_COSTS=1) ----

namespace {

struct Raster {
    double ms;
    int width, height;
    long svgBytes;
};
// Set by a benchmark for the stretch it wants timed, and pointing at a list that benchmark owns.
// Null turns the timing record off.
std::vector<Raster>* rasters = nullptr;

}  // namespace

extern "C" SDL_Surface* IMG_LoadSizedSVG_RW(SDL_RWops* source, int width, int height) {
    using Load = SDL_Surface* (*)(SDL_RWops*, int, int);
    static const auto real = reinterpret_cast<Load>(dlsym(RTLD_NEXT, "IMG_LoadSizedSVG_RW"));
    // Asked before the load, outside the timed stretch.
    const long bytes = source ? long(SDL_RWsize(source)) : 0;
    const auto t0 = std::chrono::steady_clock::now();
    SDL_Surface* surface = real(source, width, height);
    // A failed load returns null and is left out. The size noted is the surface's own, which can
    // differ from the size asked for.
    if (rasters && surface) {
        rasters->push_back(
            {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                 .count(),
             surface->w, surface->h, bytes});
    }
    return surface;
}

namespace {

// The bare loop: clear, then the recorded copies, nothing else.
void Replay(SDL_Renderer& renderer, const std::vector<Copy>& copies) {
    SDL_SetRenderDrawColor(&renderer, 0, 0, 0, 255);
    SDL_RenderClear(&renderer);
    for (const Copy& c : copies) {
        // Set again before each copy, since an earlier copy of the same texture may have left
        // other values, and the engine's last ones remain after its frame.
        SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(c.texture, c.a);
        const SDL_Rect* source = c.hasSource ? &c.source : nullptr;
        const SDL_FRect* target = c.hasTarget ? &c.target : nullptr;
        if (c.rotated) {
            RealCopyEx()(&renderer, c.texture, source, target, c.angle,
                         c.hasCentre ? &c.centre : nullptr, c.flip);
        } else {
            RealCopy()(&renderer, c.texture, source, target);
        }
    }
    // SDL may queue draw commands; flushing makes the work happen inside the caller's timing.
    // TimedRenderer flushes after Present for the same reason, so the two figures cover the same
    // work.
    SDL_RenderFlush(&renderer);
}

// EGGCHUTE_COPY_COSTS=1: each copy of the last frame replayed alone, dearest first.
void PrintCopyCosts(SDL_Renderer& renderer, const std::vector<Copy>& copies) {
    const char* wanted = std::getenv("EGGCHUTE_COPY_COSTS");
    if (!wanted || *wanted != '1') {
        return;
    }
    using Clock = std::chrono::steady_clock;
    std::vector<std::pair<double, std::size_t>> costs;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        // A list of one, so Replay can be used as it is. Each figure then includes a clear, which
        // is why the clear alone is timed and printed in the heading.
        const std::vector<Copy> one{copies[i]};
        constexpr int kRepeats = 20;
        const auto t0 = Clock::now();
        for (int k = 0; k < kRepeats; ++k) {
            Replay(renderer, one);
        }
        costs.emplace_back(
            std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / kRepeats, i);
    }
    const std::vector<Copy> none;
    const auto t0 = Clock::now();
    Replay(renderer, none);
    const double clear = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    // Sorting through reverse iterators puts the largest time first. The index travels with its
    // time, so each line can still find its copy.
    std::sort(costs.rbegin(), costs.rend());
    std::fprintf(stderr, "copies of the last frame, dearest first (clear alone %.2f ms):\n", clear);
    for (const auto& [ms, i] : costs) {
        const Copy& c = copies[i];
        int w = 0, h = 0;
        Uint32 format = 0;
        SDL_QueryTexture(c.texture, &format, nullptr, &w, &h);
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_GetTextureBlendMode(c.texture, &blend);
        std::fprintf(stderr,
                     "  %6.2f ms  texture %dx%d %s blend %d -> %.0fx%.0f at %.0f,%.0f angle %.1f "
                     "mod %d,%d,%d,%d%s\n",
                     ms, w, h, SDL_GetPixelFormatName(format), int(blend), c.target.w, c.target.h,
                     c.target.x, c.target.y, c.angle, c.r, c.g, c.b, c.a,
                     c.hasSource ? " (part)" : "");
    }
}

struct PlayCase {
    const char* scene;
    int scores;
};
// A level of each game, well into its run.
constexpr PlayCase kCases[] = {{"level_3", 400}, {"classic/level_3", 400}};
// Runs 5 catches short of their next level.
constexpr PlayCase kLevelChanges[] = {{"level_1", 195}, {"classic/level_1", 195}};
// Lengths in frames of 1/60 second: 60 * 120 = 7200 frames are two minutes of play, 60 * 30 = 1800
// are thirty seconds, and kAroundFrames is one second.
constexpr std::size_t kMostChangeFrames = 60 * 120;
constexpr std::size_t kAroundFrames = 60;
constexpr int kWarmUpFrames = 60 * 30;
constexpr int kLogicFrames = 60 * 120;
constexpr int kRenderFrames = 60 * 20;

void PrintSites() {
    if (!sites) {
        return;
    }
    // Off before anything here allocates: the vector's growth would otherwise add sites to the map
    // while it is being walked.
    tracing = false;
    // The map is ordered by stack, so the counts are copied out to be sorted, largest first. At
    // most twelve are printed.
    std::vector<std::pair<long, Site>> byCount;
    for (const auto& [site, count] : *sites) {
        byCount.emplace_back(count, site);
    }
    std::sort(byCount.begin(), byCount.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::fprintf(stderr, "allocation sites in steady frames (%zu):\n", byCount.size());
    for (std::size_t i = 0; i < byCount.size() && i < 12; ++i) {
        std::fprintf(stderr, "-- %ld allocations from:\n", byCount[i].first);
        Site& s = byCount[i].second;
        // Writes straight to descriptor 2, standard error, without calling malloc for the names.
        backtrace_symbols_fd(s.frames, s.depth, 2);
    }
    // Emptied so the next benchmark's report starts from nothing; the map itself is kept for
    // reuse.
    sites->clear();
}

// Turns totals over the measured loop into averages: 1800 calls over 7200 frames give 0.25 per
// frame. The floor of 1 avoids dividing by zero when no iteration ran.
void CountPerFrame(benchmark::State& state, long news, long mallocs) {
    const double frames = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["new_per_frame"] = double(news) / frames;
    state.counters["malloc_per_frame"] = double(mallocs) / frames;
}

void BM_PlayLogic(benchmark::State& state) {
    const PlayCase c = kCases[state.range(0)];
    bench::PlayingGame game(c.scene, c.scores, true, false);
    if (!game.started()) {
        state.SkipWithError("the game does not start");
        return;
    }
    game.Frames(kWarmUpFrames);
    const int scoresBefore = GameStats::Stats::Of(game.engine()).scores;
    const long news = newCalls, mallocs = mallocCalls;
    tracing = traceSites;
    using Clock = std::chrono::steady_clock;
    Clock::duration worst{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        game.Frame();
        worst = std::max(worst, Clock::now() - t0);
    }
    tracing = false;
    CountPerFrame(state, newCalls - news, mallocCalls - mallocs);
    state.counters["worst_us"] = std::chrono::duration<double, std::micro>(worst).count();
    state.counters["caught"] = double(GameStats::Stats::Of(game.engine()).scores - scoresBefore);
    state.counters["fouls"] = double(GameStats::Stats::Of(game.engine()).fouls);
    state.SetLabel(game.engine().world().activeScene().name);
    PrintSites();
}
BENCHMARK(BM_PlayLogic)->DenseRange(0, 1)->Iterations(kLogicFrames)->Unit(benchmark::kMicrosecond);

// The engine's renderer with the time and allocations of its draws counted, so a frame's
// logic and its draw can be told apart while the engine runs its one frame path.
class TimedRenderer final : public engine::RenderBackend {
public:
    explicit TimedRenderer(std::unique_ptr<engine::sdl::SdlRenderBackend> inner)
        : inner_(std::move(inner)) {}
    engine::sdl::SdlRenderBackend& inner() { return *inner_; }
    int width() const override { return inner_->width(); }
    int height() const override { return inner_->height(); }
    void Resize(int w, int h) override { inner_->Resize(w, h); }
    void Render(const engine::World& world) override {
        Timed([&] { inner_->Render(world); });
    }
    void Present() override {
        Timed([&] {
            inner_->Present();
            // Without the flush, queued drawing could run after the clock is read and be counted
            // as logic, or fall into the replay's time.
            SDL_RenderFlush(&inner_->renderer());
        });
    }
    bool SavePng(const std::filesystem::path& file) override { return inner_->SavePng(file); }
    bool incomplete() const override { return inner_->incomplete(); }
    void Invalidate() override { inner_->Invalidate(); }
    long drawnFrames() const override { return inner_->drawnFrames(); }

    // Totals over Render and Present together, public so the benchmark can zero them after the
    // warm-up. The other overrides pass through untimed.
    std::chrono::steady_clock::duration spent{};
    long mallocs = 0;

private:
    template <class F>
    void Timed(const F& f) {
        // Takes differences of the process-wide count, so mallocs made by another thread during
        // the draw are included.
        const long m0 = mallocCalls;
        const auto t0 = std::chrono::steady_clock::now();
        f();
        spent += std::chrono::steady_clock::now() - t0;
        mallocs += mallocCalls - m0;
    }
    std::unique_ptr<engine::sdl::SdlRenderBackend> inner_;
};

// Logic, then the draw (the engine's own frame, drawn whole each time), then the bare loop's
// replay of the draw's copies, each timed.
void BM_PlayRender(benchmark::State& state) {
    const PlayCase c = kCases[state.range(0)];
    bench::PlayingGame game(c.scene, c.scores, true, false);
    // Made here and not by PlayingGame, so that it can be wrapped in the timing renderer before
    // the engine takes it.
    auto software = engine::sdl::SdlRenderBackend::CreateSoftware(
        1920, 1080, game.engine().assets(), game.engine().log());
    if (!game.started() || !software) {
        state.SkipWithError("the game does not start with the software renderer");
        return;
    }
    auto timed = std::make_unique<TimedRenderer>(std::move(software));
    // Taken before ownership moves to the engine. Moving a unique_ptr leaves the object where it
    // is, so this reference and `sdl` hold for as long as the engine keeps the backend.
    TimedRenderer& renderer = *timed;
    engine::sdl::SdlRenderBackend* sdl = &renderer.inner();
    game.engine().SetRenderBackend(std::move(timed));
    // The warm-up is drawn too, so pictures first seen in it are not counted as steady.
    for (int i = 0; i < kWarmUpFrames; ++i) {
        game.Frame();
    }
    std::vector<Copy> copies;
    // Room for a frame's copies. Record stops at the capacity, and clear() keeps it, so the loop
    // below never grows the list.
    copies.reserve(4096);
    using Clock = std::chrono::steady_clock;
    Clock::duration frameTime{}, bare{};
    renderer.spent = {};
    renderer.mallocs = 0;
    long bareMallocs = 0;
    const long news = newCalls, mallocs = mallocCalls;
    tracing = traceSites;
    for (auto _ : state) {
        copies.clear();
        // An unchanged screen need not be drawn again, which would leave few or no copies to
        // compare. This asks for a whole frame every time.
        renderer.Invalidate();
        recording = &copies;
        const auto t0 = Clock::now();
        game.Frame();
        const auto t1 = Clock::now();
        // Stopped before the replay, which follows directly while the frame's textures are still
        // there to be copied.
        recording = nullptr;
        const long m1 = mallocCalls;
        Replay(sdl->renderer(), copies);
        const auto t2 = Clock::now();
        bareMallocs += mallocCalls - m1;
        frameTime += t1 - t0;
        bare += t2 - t1;
    }
    const Clock::duration render = renderer.spent;
    // The draw happens inside Frame, so logic is what remains: a 10 ms frame with 7 ms in the
    // renderer leaves 3 ms.
    const Clock::duration logic = frameTime - render;
    const long renderMallocs = renderer.mallocs;
    tracing = false;
    // These two totals span the whole loop, the replay included. The draw and bare counters below
    // tell the parts apart.
    CountPerFrame(state, newCalls - news, mallocCalls - mallocs);
    const double frames = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const auto ms = [frames](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / frames;
    };
    state.counters["logic_ms"] = ms(logic);
    state.counters["render_ms"] = ms(render);
    state.counters["bare_ms"] = ms(bare);
    state.counters["draw_malloc_per_frame"] = double(renderMallocs) / frames;
    state.counters["bare_malloc_per_frame"] = double(bareMallocs) / frames;
    // With 3 ms of logic, 7 ms of drawing and a bare replay of 5 ms this gives 2: the frame costs
    // twice its copies.
    state.counters["frame_vs_bare"] = (ms(logic) + ms(render)) / ms(bare);
    state.counters["copies"] = double(copies.size());
    state.SetLabel(game.engine().world().activeScene().name);
    PrintSites();
    // Last, as it draws many more times. `copies` still holds the final frame's list, and its
    // textures live as long as `game`.
    PrintCopyCosts(sdl->renderer(), copies);
}
BENCHMARK(BM_PlayRender)
    ->DenseRange(0, 1)
    ->Iterations(kRenderFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A level change in play: a run 5 short of 200 plays on until its next level loads; the frame
// that carries the load and the worst frame of the second on either side, in milliseconds.
void BM_LevelChangeInPlay(benchmark::State& state) {
    const PlayCase c = kLevelChanges[state.range(0)];
    const bool render = state.range(1) != 0;  // with the software renderer at 1920x1080
    // As the window draws: SVGs rasterized on worker threads, the last whole frame held.
    const bool background = render && state.range(2) != 0;
    using Clock = std::chrono::steady_clock;
    // Each is the largest over the iterations, not a mean, and comes from the clock readings taken
    // in the loop.
    double loadMs = 0, worstMs = 0, heldMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::PlayingGame game(
            c.scene, c.scores, true, render, 1920, 1080,
            background ? engine::sdl::Rasterizing::InBackground : engine::sdl::Rasterizing::OnDraw);
        if (!game.started()) {
            state.SkipWithError("the game does not start");
            return;
        }
        const std::string first = game.engine().world().activeScene().name;
        std::vector<double> frames;
        frames.reserve(kMostChangeFrames);
        // 0 stands for "not loaded yet", both here and in the loop's condition.
        std::size_t loadAt = 0;
        // A time point at the clock's epoch means "not reached yet".
        Clock::time_point loadedAt{}, wholeAt{};
        std::vector<Raster> seen;
        const char* costs = std::getenv("EGGCHUTE_RASTER_COSTS");
        // Counted in the frame only: worker threads would race on the list.
        rasters = render && !background && costs && *costs == '1' ? &seen : nullptr;
        state.ResumeTiming();
        // Runs until the load is seen, a second has passed after it and the picture is whole, or
        // until the cap. With the load in frame 300 it goes on to at least 360 frames, and longer
        // while pictures are missing.
        while (frames.size() < kMostChangeFrames &&
               (loadAt == 0 || frames.size() < loadAt + kAroundFrames ||
                !wholeAt.time_since_epoch().count())) {
            const auto t0 = Clock::now();
            game.Frame();
            const auto t1 = Clock::now();
            frames.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            // The load's own frame takes this branch, so wholeness is first checked one frame
            // later, and until_whole_ms is at least that frame's time.
            if (loadAt == 0 && game.engine().world().activeScene().name != first) {
                loadAt = frames.size() - 1;
                loadedAt = t1;
            } else if (loadAt != 0 && !wholeAt.time_since_epoch().count() &&
                       !game.engine().renderer().incomplete()) {
                wholeAt = t1;
            }
        }
        state.PauseTiming();
        // `seen` ends with this iteration, so the global pointer must not outlast it.
        rasters = nullptr;
        if (loadAt == 0) {
            state.SkipWithError("no level change");
            return;
        }
        if (!seen.empty()) {
            std::sort(seen.begin(), seen.end(),
                      [](const Raster& a, const Raster& b) { return a.ms > b.ms; });
            double total = 0;
            for (const Raster& r : seen) {
                total += r.ms;
            }
            std::fprintf(stderr, "%zu SVG rasterizations, %.1f ms in all; dearest:\n", seen.size(),
                         total);
            for (std::size_t i = 0; i < seen.size() && i < 10; ++i) {
                std::fprintf(stderr, "  %6.1f ms  %dx%d from %ld bytes of SVG\n", seen[i].ms,
                             seen[i].width, seen[i].height, seen[i].svgBytes);
            }
        }
        loadMs = std::max(loadMs, frames[loadAt]);
        // Unset when the cap came before a whole frame; such a run adds nothing to the held time.
        if (wholeAt.time_since_epoch().count()) {
            heldMs = std::max(
                heldMs, std::chrono::duration<double, std::milli>(wholeAt - loadedAt).count());
        }
        // Clamped because the indexes are unsigned: 40 - 60 would wrap to a huge number. A load at
        // 300 starts the window at 240; it ends with the last frame run.
        const std::size_t from = loadAt > kAroundFrames ? loadAt - kAroundFrames : 0;
        for (std::size_t i = from; i < frames.size(); ++i) {
            worstMs = std::max(worstMs, frames[i]);
        }
        state.SetLabel(first + " -> " + game.engine().world().activeScene().name);
        state.ResumeTiming();
    }
    state.counters["load_frame_ms"] = loadMs;
    state.counters["worst_frame_ms"] = worstMs;
    // From the load to the first frame with every picture: the old frame stays up meanwhile.
    state.counters["until_whole_ms"] = heldMs;
}
BENCHMARK(BM_LevelChangeInPlay)
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({0, 1, 0})
    ->Args({1, 1, 0})
    ->Args({0, 1, 1})
    ->Args({1, 1, 1})
    ->ArgNames({"game", "render", "background"})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Processor time of the calling thread alone, in milliseconds: 1 s and 500,000,000 ns give 1500.
// Work on the rasterizing threads is not in it.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// From the menu into play, as a player enters it: Game A, then Yes, then five seconds of the
// field with the autoplayer; the worst frame from the first tap on. The field's first line
// brings the voice holder with it.
void BM_EnterPlayFromMenu(benchmark::State& state) {
    // 1: software renderer at 1920x1080, as the window; 2: a real window of that size (its
    // renderer as SDL_RENDER_DRIVER says; skipped without a display).
    const bool render = state.range(0) == 1;
    const bool window = state.range(0) == 2;
    constexpr int kPlayFrames = 60 * 5;
    using Clock = std::chrono::steady_clock;
    double worstMs = 0, worstCpuMs = 0, worstFromYesMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::PlayingGame game(
            "ChooseTheGame", 0, true, render, 1920, 1080,
            render ? engine::sdl::Rasterizing::InBackground : engine::sdl::Rasterizing::OnDraw);
        if (!game.started()) {
            state.SkipWithError("the game does not start");
            return;
        }
        if (window && !game.DrawInWindow(1920, 1080)) {
            state.SkipWithError("no window (no display)");
            return;
        }
        for (int i = 0; i < bench::kMenuFrames; ++i) {
            game.Frame();
        }
        if (auto* drawing =
                dynamic_cast<engine::sdl::SdlRenderBackend*>(&game.engine().renderer())) {
            // The menu whole, as a player sees it before the tap.
            drawing->WaitForPictures();
            game.Frames(bench::kMenuFrames);
        }
        state.ResumeTiming();
        std::vector<double> frames;
        frames.reserve(kPlayFrames + 64);
        const auto play = [&](int count) {
            for (int i = 0; i < count; ++i) {
                const auto t0 = Clock::now();
                const double cpu0 = ThreadCpuMs();
                game.Frame();
                frames.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                worstCpuMs = std::max(worstCpuMs, ThreadCpuMs() - cpu0);
            }
        };
        // As a player (and the driver's scripts) would: Game A, half a second, Yes.
        const bool tapped = game.Tap("GameA", &frames);
        play(30);
        const std::size_t yesAt = frames.size();
        if (!tapped || !game.Tap("Yes", &frames)) {
            state.SkipWithError("no Game A, or no Yes after it");
            return;
        }
        play(kPlayFrames);
        state.PauseTiming();
        if (game.engine().world().activeScene().name != "level_1") {
            state.SkipWithError("the field did not load");
            return;
        }
        for (std::size_t i = 0; i < frames.size(); ++i) {
            worstMs = std::max(worstMs, frames[i]);
            worstFromYesMs = i >= yesAt ? std::max(worstFromYesMs, frames[i]) : worstFromYesMs;
        }
        state.SetLabel("ChooseTheGame -> level_1");
        state.ResumeTiming();
    }
    state.counters["worst_frame_ms"] = worstMs;
    // From the Yes: the loading panel, the level's first frames and its play.
    state.counters["worst_frame_from_yes_ms"] = worstFromYesMs;
    // The main thread's own time: on a busy machine a frame's wall time includes waits for a
    // core (the taps' frames are in the wall figure only).
    state.counters["worst_frame_cpu_ms"] = worstCpuMs;
}
BENCHMARK(BM_EnterPlayFromMenu)
    ->DenseRange(0, 2)
    ->ArgName("render")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
