#include "shell/GameA.h"

#include "engine/Engine.h"
#include "engine/Render.h"

namespace shell {
namespace {

constexpr float kWideAspect = 1.7777778f;
constexpr float kHalfHeight = 5.402f;

}  // namespace

void GameA::Awake() {
    engine::Camera* camera = engine::Camera::main();
    const int width = engine().screenWidth();
    const int height = engine().screenHeight();
    if (!camera || width <= 0 || height <= 0) {
        return;
    }
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    camera->orthographicSize =
        aspect >= kWideAspect ? kHalfHeight : kHalfHeight * kWideAspect / aspect;
}

}  // namespace shell
