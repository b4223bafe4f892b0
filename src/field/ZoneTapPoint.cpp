#include "field/ZoneTapPoint.h"

#include <array>
#include <cmath>
#include <string_view>

#include "engine/Engine.h"
#include "engine/PointerHit.h"
#include "field/Chutes.h"
#include "field/MainScript.h"

namespace field {
namespace {

// A tap lands on the quarter only where no rolling item lies over it.
constexpr float kClearOfItems = 1.0f;

// Points to try in a quarter, as fractions of the screen from the quarter's outer corner:
// corners and edges first, away from the chutes that run from the corners to the middle.
constexpr std::array<engine::Vec2, 9> kTapSpots{{{0.12f, 0.10f},
                                                 {0.30f, 0.06f},
                                                 {0.06f, 0.30f},
                                                 {0.40f, 0.15f},
                                                 {0.20f, 0.20f},
                                                 {0.45f, 0.35f},
                                                 {0.10f, 0.45f},
                                                 {0.35f, 0.40f},
                                                 {0.25f, 0.30f}}};

bool ClearOfItems(const MainScript& field, engine::Vec2 world) {
    for (const engine::ObjectRef& item : field.eggsOnScene) {
        const engine::GameObject* root = item.get();
        if (!root || !root->activeInHierarchy()) {
            continue;
        }
        const engine::GameObject& moving =
            root->childCount() > 0 && root->tag() == "Anti" ? root->child(0) : *root;
        const engine::Vec2 at = moving.transform().position().xy();
        if (std::hypot(at.x - world.x, at.y - world.y) < kClearOfItems) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<engine::Vec2> ZoneTapPoint(engine::Engine& engine, const MainScript& field,
                                         const engine::GameObject& zone, int chute) {
    if (chute < 0 || chute >= int(kChuteNames.size())) {
        return std::nullopt;
    }
    const float width = float(engine.screenWidth());
    const float height = float(engine.screenHeight());
    const std::string_view name = kChuteNames[std::size_t(chute)];
    const bool left = name[0] == 'L';
    const bool down = name[1] == 'D';
    for (const engine::Vec2 spot : kTapSpots) {
        const engine::Vec2 screen{left ? spot.x * width : (1 - spot.x) * width,
                                  down ? (1 - spot.y) * height : spot.y * height};
        const std::optional<engine::ScreenHit> hit = engine::HitAtScreen(engine.services(), screen);
        if (hit && hit->object == &zone && ClearOfItems(field, hit->world)) {
            return screen;
        }
    }
    return std::nullopt;
}

}  // namespace field
