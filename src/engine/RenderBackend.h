#pragma once

#include <filesystem>
#include <string>

#include "engine/Assets.h"
#include "engine/Math.h"

namespace engine {

class World;

// Draws a frame of the world. SDL_Renderer in the window and for headless screenshots
// (software renderer); a null backend when nothing is drawn.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual int width() const = 0;   // screen pixels
    virtual int height() const = 0;
    virtual void Resize(int width, int height) = 0;
    virtual void Render(const World& world) = 0;
    virtual void Present() = 0;
    virtual bool SavePng(const std::filesystem::path& file) = 0;
};

}  // namespace engine
