// The same frame of ~60 sprites and ~10 texts at 1920x1080 on the software renderer, drawn
// by a bare SDL loop (textures rasterized beforehand, one copy each) and by the engine's
// backend walking a world. The bare loop runs with the engine's linear filtering (the same
// picture) and with SDL's default nearest filtering (cheaper rotations, rougher edges). The
// interleaved run draws one frame of each in turn, so a busy machine slows both alike, and
// reports their ratio.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include "engine/Backends.h"
#include "engine/Engine.h"
#include "engine/ImageInfo.h"
#include "engine/Render.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlRenderBackend.h"

#include "CountedNew.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Vec2;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// EngineFrame leaves its camera's size alone, so this scale has to agree with the engine's
// default: 5.4 units above and below the centre are 10.8 over 1080 lines, or 100 pixels each. The
// 19.2 by 10.8 backdrop then fills the frame exactly.
constexpr float kPixelsPerUnit = 100;  // a 5.4 camera at 1080 lines

// Both frames are built from these same values, so a change here changes both sides of the
// comparison. The position is the sprite's centre in world units with y up, and the rotation is in
// degrees, counter-clockwise.
struct SpriteSpec {
    std::string path;  // under assets/sprites
    Vec2 position;
    Vec2 size;  // world units; zero: the image's own size
    float rotation;
    Color color;
    int order;
};

struct TextSpec {
    std::string text;
    Vec2 position;
    float lineHeight;
    Color color;
};

fs::path Assets() {
    return EGGCHUTE_SOURCE_ASSETS;
}

// A level in full play: backdrop, chutes, wolf, the rabbit and balloons, eggs on all four
// chutes, bonus items, the score board and the pause button.
std::vector<SpriteSpec> Sprites() {
    std::vector<SpriteSpec> s;
    s.push_back({"field/level1/background.svg", {0, 0}, {19.2f, 10.8f}, 0, {}, -100});
    const char* chutes[] = {"LD", "LU", "RU", "RD"};
    const Vec2 chuteAt[] = {{-5.5f, -1.5f}, {-5.5f, 1.5f}, {5.5f, 1.5f}, {5.5f, -1.5f}};
    for (int i = 0; i < 4; ++i) {
        s.push_back({std::string("field/level1/chute_") + chutes[i] + ".svg",
                     chuteAt[i],
                     {7, 3.2f},
                     0,
                     {},
                     0});
    }
    s.push_back({"field/wolf/wolf_LD.svg", {0, -1.2f}, {}, 0, {}, 10});
    s.push_back({"field/common/rabbit.svg", {7.5f, 3.5f}, {}, 0, {}, 5});
    s.push_back({"field/common/rabbit_balloon.svg", {5.5f, 4.3f}, {}, 0, {}, 20});
    s.push_back({"field/common/wolf_balloon.svg", {-2.5f, 3.6f}, {}, 0, {}, 20});
    // i % 4 picks the chute and the whole part of i / 4 how far along it the egg lies, so t runs
    // from 0 to 10/11. Egg 5 is on chute 1 (left, upper) at t = 1/11, near (-7.95, 2.56), turned
    // by 185 degrees. Only egg 0 gets a zero angle, which leaves 43 for the rotated copies.
    for (int i = 0; i < 44; ++i) {
        const int chute = i % 4;
        const float t = float(i / 4) / 11.0f;
        const float side = chute < 2 ? -1.0f : 1.0f;
        const float top = (chute == 1 || chute == 2) ? 1.0f : -1.0f;
        s.push_back({"field/level1/item.svg",
                     {side * (8.5f - 6 * t), top * 1.5f + 1.2f - 1.5f * t},
                     {0.8f, 0.8f},
                     float(i * 37 % 360),
                     {},
                     3});
    }
    const char* bonus[] = {"bomb", "heart", "glue", "lightning"};
    for (int i = 0; i < 4; ++i) {
        s.push_back({std::string("field/common/") + bonus[i] + ".svg",
                     {-4.5f + 3 * float(i), -4.2f},
                     {0.9f, 0.9f},
                     0,
                     {1, 1, 1, 0.9f},
                     3});
    }
    s.push_back({"field/ui/score_board.svg", {0, 4.6f}, {}, 0, {}, 50});
    s.push_back({"field/ui/pause_button.svg", {8.6f, 4.6f}, {}, 0, {}, 50});
    s.push_back({"field/ui/mode_indicator.svg", {-8.3f, 4.6f}, {}, 0, {}, 50});
    return s;
}

// With the 60 sprites these make 70 copies for the bare loop. Some share a sprite's position, such
// as the score on its board.
std::vector<TextSpec> Texts() {
    return {{"Score 137", {0, 4.6f}, 0.8f, {1, 1, 1, 1}},
            {"Game A", {-8.3f, 4.6f}, 0.4f, {0.2f, 0.2f, 0.2f, 1}},
            {"Record 420", {6, -4.8f}, 0.4f, {1, 1, 1, 1}},
            {"Look, a heart!", {5.5f, 4.3f}, 0.35f, {0, 0, 0, 1}},
            {"Not this time.", {-2.5f, 3.6f}, 0.35f, {0, 0, 0, 1}},
            {"Поймал!", {-6, -4.8f}, 0.4f, {1, 0.9f, 0.3f, 1}},
            {"x3", {-8.6f, 3.4f}, 0.5f, {1, 0.3f, 0.3f, 1}},
            {"Level 1", {8.2f, 3.4f}, 0.4f, {1, 1, 1, 1}},
            {"Speed 1.25", {8.2f, 2.9f}, 0.3f, {1, 1, 1, 0.8f}},
            {"Eggs 52", {-8.2f, 2.9f}, 0.3f, {1, 1, 1, 0.8f}}};
}

// Expects v from 0 to 1, as a value outside would wrap in the cast to eight bits; 0.8 becomes 204.
Uint8 Channel(float v) {
    return Uint8(std::lround(v * 255));
}

// Turns a centre in world units, with y up, into a top-left corner in pixels, with y down. The
// lower left chute at (-5.5, -1.5), 700 by 320 pixels, has its centre at (410, 690) and its corner
// at (60, 530).
SDL_FRect Rect(Vec2 centre, float w, float h) {
    const float x = float(kWidth) / 2 + centre.x * kPixelsPerUnit;
    const float y = float(kHeight) / 2 - centre.y * kPixelsPerUnit;
    return {std::round(x - w / 2), std::round(y - h / 2), w, h};  // whole pixels, as the engine
}

// Textures prepared beforehand, then one copy per sprite and per text each frame.
class BareFrame {
public:
    // linear: filter like the engine; else SDL's nearest default.
    bool Open(bool linear, std::string& error) {
        using namespace engine::sdl;
        // The renderer draws straight into this surface's memory, so the surface has to exist
        // first and outlive it. If the surface cannot be made, the renderer cannot either, and the
        // one check below catches both.
        target_.reset(
            SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer_.reset(SDL_CreateSoftwareRenderer(target_.get()));
        fonts_ = SdlSubsystem::Fonts();
        if (!renderer_ || !fonts_) {
            error = SDL_GetError();
            return false;
        }
        const SDL_ScaleMode mode = linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
        auto sprites = Sprites();
        // Draw() has no notion of depth and paints in list order, so the layering is settled here:
        // -100 first, 50 last. A stable sort keeps sprites of equal order as Sprites() lists them.
        std::stable_sort(
            sprites.begin(), sprites.end(),
            [](const SpriteSpec& a, const SpriteSpec& b) { return a.order < b.order; });
        // Each spec gets a texture of its own, so the egg's file is rasterized 44 times over. That
        // cost falls in Open(), outside the timed loops.
        for (const SpriteSpec& s : sprites) {
            const std::string file = (Assets() / "sprites" / s.path).string();
            // Rasterizing at the size on screen spares the copies any scaling: an egg of 0.8 units
            // is 80 pixels. A zero size gives 0 here and is replaced below by the size read from
            // the file; the width alone decides.
            int w = int(std::ceil(s.size.x * kPixelsPerUnit));
            int h = int(std::ceil(s.size.y * kPixelsPerUnit));
            if (s.size.x == 0 && !engine::ReadImageSize(file, w, h, error)) {
                return false;
            }
            SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
            UniqueSurface image(source ? IMG_LoadSizedSVG_RW(source, w, h) : nullptr);
            if (source) {
                SDL_RWclose(source);  // the loader leaves its source open
            }
            if (!image) {
                error = "cannot rasterize " + file;
                return false;
            }
            Add(*image, Rect(s.position, float(w), float(h)), s.rotation, s.color, mode);
        }
        const std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        // Texts are added after the sorted sprites and so lie above them all.
        for (const TextSpec& t : Texts()) {
            // The line height in pixels is divided by 1.17 and rounded to get the size asked of
            // the font: 0.8 units are 80 pixels, which give 68.4 and so 68.
            UniqueFont font(TTF_OpenFont(fontFile.c_str(),
                                         int(std::lround(t.lineHeight * kPixelsPerUnit / 1.17f))));
            if (!font) {
                error = "no font";
                return false;
            }
            // Rendered in white because the colour is multiplied in at draw time, and white times
            // a colour is that colour. A wrap width of 0 breaks lines only at newlines.
            UniqueSurface text(TTF_RenderUTF8_Blended_Wrapped(font.get(), t.text.c_str(),
                                                              SDL_Color{255, 255, 255, 255}, 0));
            Add(*text, Rect(t.position, float(text->w), float(text->h)), 0, t.color, mode);
        }
        return true;
    }

    void Draw() {
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer_.get());
        for (const Drawn& d : drawn_) {
            SDL_SetTextureColorMod(d.texture.get(), Channel(d.color.r), Channel(d.color.g),
                                   Channel(d.color.b));
            SDL_SetTextureAlphaMod(d.texture.get(), Channel(d.color.a));
            // SDL turns clockwise for a positive angle, hence the minus below; the null centre
            // turns the picture about the middle of dst. Unrotated pictures take the cheaper plain
            // copy.
            if (d.rotation != 0) {
                SDL_RenderCopyExF(renderer_.get(), d.texture.get(), nullptr, &d.dst,
                                  -double(d.rotation), nullptr, SDL_FLIP_NONE);
            } else {
                SDL_RenderCopyF(renderer_.get(), d.texture.get(), nullptr, &d.dst);
            }
        }
        benchmark::DoNotOptimize(target_->pixels);
    }

    std::size_t copies() const { return drawn_.size(); }

private:
    struct Drawn {
        engine::sdl::UniqueTexture texture;
        SDL_FRect dst;
        float rotation;
        Color color;
    };
    // The texture takes its own copy of the pixels, so the caller may free the surface right
    // after. Blending keeps the transparent parts of a picture from covering what lies below it.
    void Add(SDL_Surface& surface, SDL_FRect dst, float rotation, Color color, SDL_ScaleMode mode) {
        engine::sdl::UniqueTexture texture(SDL_CreateTextureFromSurface(renderer_.get(), &surface));
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), mode);
        drawn_.push_back({std::move(texture), dst, rotation, color});
    }

    // The order of these members matters: they are destroyed from the last up, so the textures go
    // before their renderer, the renderer before the surface it draws into, and the font subsystem
    // last.
    std::shared_ptr<engine::sdl::SdlSubsystem> fonts_;
    engine::sdl::UniqueSurface target_;
    engine::sdl::UniqueRenderer renderer_;
    std::vector<Drawn> drawn_;
};

// The same frame as objects of a world, drawn by the engine's software backend.
class EngineFrame {
public:
    bool Open(std::string& error) {
        engine::EngineConfig config;
        config.assets = Assets();
        config.width = kWidth;
        config.height = kHeight;
        engine_ = std::make_unique<engine::Engine>(config, engine::EngineBackends{});
        engine::Engine& e = *engine_;
        // The software backend needs the engine's assets and log, so the engine is made first and
        // its renderer replaced before the world is filled.
        e.SetRenderBackend(engine::MakeSoftwareRenderBackend(kWidth, kHeight, e.assets(), e.log()));
        engine::World& world = e.world();
        world.CreateObject("Main Camera").AddComponent<engine::Camera>().backgroundColor = {0, 0, 0,
                                                                                            1};
        engine::GameObject& field = world.CreateObject("Field");
        for (const SpriteSpec& s : Sprites()) {
            engine::GameObject& o = world.CreateObject(s.path, &field);
            o.transform().SetPosition({s.position.x, s.position.y, 0});
            o.transform().SetRotation(s.rotation);
            auto& r = o.AddComponent<engine::SpriteRenderer>();
            r.sprite = e.assets().Sprite(s.path);
            r.size = s.size;
            r.color = s.color;
            r.sortingOrder = s.order;
            if (!r.sprite) {
                error = "no sprite " + s.path;
                return false;
            }
        }
        for (const TextSpec& t : Texts()) {
            engine::GameObject& o = world.CreateObject(t.text, &field);
            o.transform().SetPosition({t.position.x, t.position.y, 0});
            auto& text = o.AddComponent<engine::TextMesh>();
            text.text = t.text;
            text.characterSize = t.lineHeight;
            text.color = t.color;
        }
        Draw();  // rasterizes everything once
        return true;
    }

    // Drawn whole each time, as a moving scene would be.
    void Draw() {
        engine_->renderer().Invalidate();
        engine_->renderer().Render(engine_->world());
    }

    // The renderer is reached through its base type. Were it not the SDL backend, the counters
    // would read zero instead of failing.
    engine::sdl::SdlRenderBackend::Stats stats() {
        auto* sdl = dynamic_cast<engine::sdl::SdlRenderBackend*>(&engine_->renderer());
        return sdl ? sdl->stats() : engine::sdl::SdlRenderBackend::Stats{};
    }

private:
    std::unique_ptr<engine::Engine> engine_;
};

void BM_BareSdlLoop(benchmark::State& state) {
    BareFrame bare;
    std::string error;
    // Opened before the loop so that only Draw() is timed. The argument 1 selects linear
    // filtering, 0 nearest.
    if (!bare.Open(state.range(0) != 0, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        bare.Draw();
    }
    state.counters["copies"] = double(bare.copies());
}
BENCHMARK(BM_BareSdlLoop)
    ->ArgName("linear")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_EngineBackend(benchmark::State& state) {
    EngineFrame frame;
    std::string error;
    if (!frame.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto before = frame.stats();
    // Read last before the loop, so that nothing Open() allocated is counted, and again right
    // after it, before filling state.counters can allocate.
    const long allocationsBefore = bench::allocations.load();
    for (auto _ : state) {
        frame.Draw();
    }
    const long allocated = bench::allocations.load() - allocationsBefore;
    const auto after = frame.stats();
    state.counters["allocs_per_frame"] =
        double(allocated) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    // Taken as it stands, unlike the rasterizations below, which are the difference over the loop.
    state.counters["copies"] = double(after.drawCalls);
    // Steady frames rasterize nothing.
    state.counters["rasters"] = double(after.spriteRasterizations + after.textRasterizations -
                                       before.spriteRasterizations - before.textRasterizations);
}
BENCHMARK(BM_EngineBackend)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One bare frame and one engine frame in turn; the time reported is the pair's.
void BM_Interleaved(benchmark::State& state) {
    BareFrame bare;
    EngineFrame frame;
    std::string error;
    if (!bare.Open(state.range(0) != 0, error) || !frame.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration bareTime{}, engineTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        bare.Draw();
        // One reading ends the bare frame and starts the engine's, so no time between them is
        // lost. The sums are added up after the engine's end is read, outside both spans.
        const auto t1 = Clock::now();
        frame.Draw();
        engineTime += Clock::now() - t1;
        bareTime += t1 - t0;
    }
    const double frames = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const auto ms = [frames](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / frames;
    };
    state.counters["bare_ms"] = ms(bareTime);
    state.counters["engine_ms"] = ms(engineTime);
    // Above 1 the engine is slower: 12 ms against 10 give 1.2. Both are divided by the same frame
    // count, so this is also the ratio of the total times.
    state.counters["engine_vs_bare"] = ms(engineTime) / ms(bareTime);
}
BENCHMARK(BM_Interleaved)
    ->ArgName("linear")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(4.0);

}  // namespace
