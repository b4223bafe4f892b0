/*
 * Builds a throwaway engine whose drawn frames can be read back pixel by pixel. SetUp writes the
 * sprites, then starts an engine on that folder and gives it a software backend. A test then adds
 * a camera and sprites, calls Render, and compares what PixelAt returns with an Rgb, exactly or
 * through Near. Sprite files have to be written before AddSprite looks them up, and PixelAt needs
 * an active camera in the world.
 */
#pragma once
// A small world drawn by the software backend: sprites written as tiny SVGs into a temp
// assets folder, and pixel reads of the frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Backends.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "support/TempFolder.h"

namespace render_test {

namespace fs = std::filesystem;

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
    int brightness() const { return r + g + b; }
};

// Lets GoogleTest print a colour in a failed comparison instead of its raw bytes.
inline std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Within a step of rounding and blending.
inline bool Near(Rgb a, Rgb b, int tolerance = 6) {
    // Each channel is judged alone: with the default tolerance 249 passes for 255, while 248 does
    // not, however well the other two match.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline std::string SquareSvg(const std::string& fill, int size = 100) {
    const std::string s = std::to_string(size);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s +
           "\"><rect width=\"" + s + "\" height=\"" + s + "\" fill=\"" + fill + "\"/></svg>";
}

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;  // 16.67 px per world unit with a 5.4 camera

    void SetUp() override {
        dir_ = folder_.path();
        WriteSprite("red.svg", SquareSvg("#ff0000"));
        WriteSprite("green.svg", SquareSvg("#00ff00"));
        WriteSprite("blue.svg", SquareSvg("#0000ff"));
        WriteSprite("white.svg", SquareSvg("#ffffff"));
        // Left half red, right half green: shows mirroring.
        WriteSprite("halves.svg",
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
                    "<rect width=\"100\" height=\"100\" fill=\"#ff0000\"/>"
                    "<rect x=\"100\" width=\"100\" height=\"100\" fill=\"#00ff00\"/></svg>");
        engine::EngineConfig config;
        config.assets = dir_;
        config.width = kWidth;
        config.height = kHeight;
        engine_ = std::make_unique<engine::Engine>(config, engine::EngineBackends{});
        engine_->SetRenderBackend(
            engine::MakeSoftwareRenderBackend(kWidth, kHeight, engine_->assets(), engine_->log()));
        // The cast in backend() gives null for another kind of backend; a fatal failure here keeps
        // the test body from running and dereferencing it.
        ASSERT_NE(backend(), nullptr);
    }

    // Ends the engine while its asset folder still exists. A derived fixture holding something
    // that refers to the engine releases that first, then calls this.
    void TearDown() override { engine_.reset(); }

    void WriteSprite(const std::string& name, const std::string& svg) {
        folder_.Write("sprites/" + name, svg);
    }

    engine::World& world() { return engine_->world(); }
    engine::sdl::SdlRenderBackend* backend() {
        return dynamic_cast<engine::sdl::SdlRenderBackend*>(&engine_->renderer());
    }

    engine::Camera& AddCamera(engine::Color background = {0.125f, 0.1875f, 0.25f, 1}) {
        engine::GameObject& o = world().CreateObject("Main Camera");
        auto& camera = o.AddComponent<engine::Camera>();
        camera.backgroundColor = background;
        return camera;
    }

    engine::SpriteRenderer& AddSprite(const std::string& name, const std::string& sprite,
                                      engine::Vec2 position, engine::Vec2 size, int order = 0,
                                      engine::GameObject* parent = nullptr) {
        engine::GameObject& o = world().CreateObject(name, parent);
        o.transform().SetPosition({position.x, position.y, 0});
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        // The sprite is looked up by file name under sprites/, so a test's own picture is written
        // before this call.
        r.sprite = engine_->assets().Sprite(sprite);
        r.size = size;
        r.sortingOrder = order;
        return r;
    }

    // Draws the world as it stands, without going through Engine::Frame.
    void Render() { engine_->renderer().Render(world()); }

    Rgb Pixel(int x, int y) {
        const SDL_Surface* s = backend()->surface();
        // The pitch is in bytes and may exceed the row's pixels, so the row is found in bytes and
        // only then read as 32-bit pixels. x and y must lie on the surface.
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        const std::uint32_t value = reinterpret_cast<const std::uint32_t*>(row)[x];
        std::uint8_t r, g, b;
        SDL_GetRGB(value, s->format, &r, &g, &b);
        return {r, g, b};
    }

    // The screen pixel of a world point through the main camera.
    Rgb PixelAt(engine::Vec2 world) {
        // World y points up and screen y down: at 320x180 with a 5.4 camera, world (0, 4.8) lands
        // near pixel (160, 10).
        const engine::Vec2 p = engine_->world().mainCamera()->WorldToScreenPoint(world);
        return Pixel(int(p.x), int(p.y));
    }

    support::TempFolder folder_;
    fs::path dir_;  // folder_'s path
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace render_test
