/*
 * Stops the clock on Awake and starts it again on confirmation. A press arms the button, leaving
 * it disarms it, and a release confirms only while armed; Escape confirms without arming.
 */
#include "shell/OK.h"

#include "engine/Input.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace shell {
namespace {

constexpr engine::Vec3 kNormal{1, 1, 1};
constexpr float kPressedScale = 0.9f;

}  // namespace

void OK::Awake() {
    engine().time().SetTimeScale(0);
    if (auto* panel = gameObject().parent()) {
        panel->transform().SetLocalScale(kNormal);
    }
}

void OK::Update() {
    if (engine().input().GetKeyUp(engine::Key::Escape)) {
        Confirm();
    }
}

void OK::OnPointerDown() {
    transform().SetLocalScale(kNormal * kPressedScale);
    isPressed = true;
}

void OK::OnPointerExit() {
    transform().SetLocalScale(kNormal);
    isPressed = false;
}

void OK::OnPointerUp() {
    if (isPressed) {
        Confirm();
    }
}

void OK::Confirm() {
    transform().SetLocalScale(kNormal);
    engine().time().SetTimeScale(1);
    // The panel holds this button too, so its removal comes last, after the clock has been
    // restarted.
    if (auto* panel = gameObject().parent()) {
        engine().world().Destroy(*panel);
    }
}

}  // namespace shell
