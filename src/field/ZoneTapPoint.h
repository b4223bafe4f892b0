#pragma once

#include <optional>

#include "engine/Math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace field {

class MainScript;

// A screen point where a press turns the wolf to chute `chute`: the point query there finds
// the chute's tap zone `zone` and no rolling item lies over it. Nothing while no tried spot of
// the zone's quarter is clear. The autoplayer and the gamepad both tap here.
std::optional<engine::Vec2> ZoneTapPoint(engine::Engine& engine, const MainScript& field,
                                         const engine::GameObject& zone, int chute);

}  // namespace field
