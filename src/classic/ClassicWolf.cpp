/*
 * Turns key presses and taps into a chute number and makes the wolf face it. Update asks the keys
 * first and the pointer only when they name no chute, with -1 standing for no answer. SetPose then
 * moves the picture and the basket together and records the pose name in Stats, where Start reads
 * it back.
 */
#include "classic/ClassicWolf.h"

#include <array>
#include <string_view>

#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/PointerHit.h"
#include "engine/Render.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "state/ChuteKeys.h"
#include "state/Stats.h"

namespace classic {
namespace {

constexpr int kRD = 3;
constexpr std::array<std::string_view, 4> kPoseNames{"LD", "LU", "RU", "RD"};

}  // namespace

void ClassicWolf::Start() {
    // A stored name that matches none of the four poses leaves the wolf at RD.
    int chute = kRD;
    for (std::size_t i = 0; i < kPoseNames.size(); ++i) {
        if (GameStats::Stats::Of(engine()).wolfPose == kPoseNames[i]) {
            chute = static_cast<int>(i);
        }
    }
    SetPose(chute);
}

void ClassicWolf::Update() {
    const bool wasHeld = heldBefore_;
    // Recorded before the early return, so the first free frame still sees wasHeld as true and
    // ignores a press made in it. Keys are not held back this way.
    heldBefore_ = engine().time().timeScale() == 0 || (backdrop && backdrop->activeSelf());
    if (heldBefore_) {
        return;
    }
    int chute = ChuteFromKeys();
    if (chute < 0 && !wasHeld && engine().input().GetMouseButtonDown()) {
        chute = ChuteFromPointer();
    }
    if (chute >= 0 && chute != pose_) {
        SetPose(chute);
    }
}

int ClassicWolf::ChuteFromKeys() const {
    return GameStats::ChuteFromKeys(engine().input(), pose_ < 0 ? kRD : pose_).value_or(-1);
}

int ClassicWolf::ChuteFromPointer() const {
    const std::optional<engine::ScreenHit> hit =
        engine::HitAtScreen(engine(), engine().input().mousePosition());
    if (!hit) {
        return -1;
    }
    if (const engine::GameObject* touched = hit->object) {
        // The control buttons are matched before the quarters, so each one keeps its own chute
        // wherever it lies.
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (controls[i].get() == touched) {
                return static_cast<int>(i);
            }
        }
        // Items and the basket lie on the screen; anything else is a button or a panel.
        const bool onScreen =
            touched->GetComponent<engine::Rigidbody2D>() || basket.get() == touched;
        if (!onScreen) {
            return -1;
        }
    }
    // A point on a dividing line counts as right or upper. With the centre at (0, 1.2), a tap at
    // (-2, 3) is left and upper, and one at (0, 1.2) is right and upper.
    return GameStats::ChuteAt(hit->world.x < screenCentre.x, hit->world.y >= screenCentre.y);
}

void ClassicWolf::SetPose(int chute) {
    if (chute < 0 || chute >= static_cast<int>(kPoseNames.size())) {
        return;
    }
    pose_ = chute;
    for (std::size_t i = 0; i < poses.size(); ++i) {
        if (engine::GameObject* picture = poses[i].get()) {
            picture->SetActive(static_cast<int>(i) == chute);
        }
    }
    // A chute with no basket point still changes the picture and the stored pose, but the basket
    // stays where it was.
    if (basket && std::size_t(chute) < basketPoints.size()) {
        const engine::Vec2 p = basketPoints[std::size_t(chute)];
        basket->transform().SetPosition({p.x, p.y, 0});
    }
    GameStats::Stats::Of(engine()).wolfPose = std::string(kPoseNames[std::size_t(chute)]);
}

}  // namespace classic
