#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Assets.h"
#include "engine/Math.h"

namespace engine {

class Scene;
class World;

// Draws a frame of the world. SDL_Renderer in the window and for headless screenshots
// (software renderer); a null backend when nothing is drawn.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual int width() const = 0;  // screen pixels
    virtual int height() const = 0;
    virtual void Resize(int width, int height) = 0;
    // Draws the frame when it differs from the last one drawn (what it would copy, the screen's
    // size and colour); Present then shows it, or leaves the last frame up.
    virtual void Render(const World& world) = 0;
    virtual void Present() = 0;
    // The target lost its picture (a window uncovered or resized): the next frame is drawn.
    virtual void Invalidate() {}
    // Frames really drawn since creation.
    virtual long drawnFrames() const { return 0; }
    virtual bool SavePng(const std::filesystem::path& file) = 0;
    // The last frame lacked pictures still being made: draw again even if nothing changed.
    virtual bool incomplete() const { return false; }
    // Whether Prepare does anything: scenes are read ahead only for such a backend.
    virtual bool preparesAhead() const { return false; }
    // Makes the pictures of a scene not loaded yet (read, never placed) off the frame, at the
    // sizes the camera of the next frame drawn would give them.
    // (Defined where Scene is complete: libc++ 13 needs it to destroy the argument.)
    virtual void Prepare(std::unique_ptr<Scene> scene);
};

}  // namespace engine
