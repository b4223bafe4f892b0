/*
 * Turns pointer, key and focus input into engine frames by filling one pending event record and
 * running a frame on it. Edges are cleared after the frame that carries them, while held buttons,
 * keys and the pointer's position carry over to later frames. Attach must come first, since the
 * frames run through the engine pointer it sets.
 */
#include "support/FrameLoop.h"

#include <gtest/gtest.h>

#include "engine/Physics.h"
#include "engine/Render.h"

namespace support {

void FrameLoop::Attach(engine::Engine& engine) {
    engine_ = &engine;
    next_ = {};
}

void FrameLoop::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine_->Frame(next_, kFrame);
        next_.ClearEdges();
    }
}

void FrameLoop::Frames(int count, const engine::InputEvents& events) {
    // Replaces the whole pending record, so a key held before is dropped unless `events` holds it
    // too.
    next_ = events;
    Frames(count);
}

void FrameLoop::Seconds(float seconds) {
    // Rounds to the nearest whole frame: 0.99 s is 59.4 frames, so 59 run.
    Frames(int(seconds / kFrame + 0.5f));
}

void FrameLoop::GameSeconds(float seconds) {
    const float until = engine_->time().time() + seconds;
    // The slack keeps float error in the summed clock from costing an extra frame.
    while (engine_->time().time() < until - 1e-4f) {
        Frames(1);
    }
}

engine::Vec2 TapPoint(const engine::GameObject& object) {
    if (const auto* collider = object.GetComponent<engine::Collider2D>()) {
        // The offset is local to the object, so its transform has to carry it into world units.
        return object.transform().TransformPoint(collider->offset);
    }
    return object.transform().position().xy();
}

void FrameLoop::Press(std::string_view path) {
    const engine::GameObject* object = engine_->world().FindAny(path);
    if (!object) {
        ADD_FAILURE() << "no object " << path;
        return;
    }
    PressAt(TapPoint(*object));
}

void FrameLoop::Tap(std::string_view path) {
    Press(path);
    Release();
}

void FrameLoop::PressAt(engine::Vec2 world) {
    PressAtScreen(engine_->world().mainCamera()->WorldToScreenPoint(world));
}

void FrameLoop::TapAt(engine::Vec2 world) {
    PressAt(world);
    Release();
}

void FrameLoop::PressAtScreen(engine::Vec2 screen) {
    // Compared before the pointer is overwritten: a second press on the same pixel reports no
    // move.
    next_.pointerMoved = !(next_.pointer == screen);
    next_.pointer = screen;
    next_.pointerDown = true;
    next_.pointerHeld = true;
    Frames(1);
}

void FrameLoop::TapAtScreen(engine::Vec2 screen) {
    PressAtScreen(screen);
    Release();
}

void FrameLoop::Release() {
    next_.pointerHeld = false;
    next_.pointerUp = true;
    Frames(1);
}

void FrameLoop::KeyDown(engine::Key key) {
    next_.keyDown[std::size_t(key)] = true;
    next_.keyHeld[std::size_t(key)] = true;
    Frames(1);
}

void FrameLoop::KeyUp(engine::Key key) {
    next_.keyUp[std::size_t(key)] = true;
    next_.keyHeld[std::size_t(key)] = false;
    Frames(1);
}

void FrameLoop::Key(engine::Key key) {
    KeyDown(key);
    KeyUp(key);
}

void FrameLoop::Focus(bool gained) {
    next_.focusChange = gained ? 1 : -1;
    Frames(1);
}

}  // namespace support
