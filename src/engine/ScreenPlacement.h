#pragma once

#include <optional>

#include "engine/Math.h"

namespace engine {

class Engine;
class GameObject;

// Where an object sits on screen (pixels, top-left origin), for tapping it and printing it:
// the centre of its collider, else of its interface rectangle, else its position. Nothing when
// a world object has no camera to see it through.
std::optional<Vec2> ScreenCentre(Engine& engine, const GameObject& object);

}  // namespace engine
