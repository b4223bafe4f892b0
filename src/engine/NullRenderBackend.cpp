#include "engine/Backends.h"

namespace engine {
namespace {

// Headless runs without screenshots: only the screen size, for the camera and the canvas.
class NullRenderBackend : public RenderBackend {
public:
    NullRenderBackend(int width, int height) : width_(width), height_(height) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    void Resize(int width, int height) override {
        width_ = width;
        height_ = height;
    }
    void Render(const World&) override {}
    void Present() override {}
    bool SavePng(const std::filesystem::path&) override { return false; }

private:
    int width_, height_;
};

}  // namespace

std::unique_ptr<RenderBackend> MakeNullRenderBackend(int width, int height) {
    return std::make_unique<NullRenderBackend>(width, height);
}

}  // namespace engine
