/*
 * Fits the main camera, if there is one, to a fixed half height when the button awakes.
 */
#include "shell/GameA.h"

#include "engine/Render.h"
#include "engine/Services.h"
#include "engine/World.h"

namespace shell {
namespace {

constexpr float kHalfHeight = 5.402f;

}  // namespace

void GameA::Awake() {
    if (engine::Camera* camera = engine().world().mainCamera()) {
        camera->FitView(kHalfHeight);
    }
}

}  // namespace shell
