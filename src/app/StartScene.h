#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace app {

struct SceneSlot {
    std::string roster;
    int buildIndex = 0;
};

// Where --scene NAME points: "roster/NAME", else NAME in the main roster, else in the classic
// one; letter case ignored. Empty: the main roster's first scene.
std::optional<SceneSlot> FindStartScene(const engine::World& world, std::string_view name);

}  // namespace app
