/*
 * Mirrors the run's miss count as marks in a row of child sockets and animates each change. Start
 * finds the marks and sets them to the current count at once; Update then compares shown_ with the
 * count every frame and hands a motion to each socket that differs. shown_ moves ahead
 * immediately, while Animate finishes the visible part over later frames. All motion uses unscaled
 * time, so it keeps its pace when the game clock is slowed, sped up or stopped.
 */
#include "field/MissTally.h"

#include <algorithm>
#include <cmath>

#include "engine/Services.h"
#include "engine/Time.h"
#include "state/Stats.h"

namespace field {
namespace {

constexpr float kDropSeconds = 0.35f;
constexpr float kDropFromScale = 2.2f;
constexpr float kLiftSeconds = 0.4f;
constexpr float kShakeSeconds = 0.4f;
constexpr float kShakeAmplitude = 0.09f;
constexpr float kShakeRadiansPerSecond = 55.0f;
constexpr float kPi = 3.14159265f;

// The clamp keeps socket indexes valid when the count passes the row: 4 misses still show 3 marks.
int MissesToShow(const engine::Services& engine) {
    return std::clamp(GameStats::Stats::Of(engine).fouls, 0, MissTally::kSockets);
}

}  // namespace

void MissTally::Start() {
    // Sockets without a child object keep an empty mark, which Show and Animate skip.
    const std::size_t count = std::min<std::size_t>(gameObject().childCount(), kSockets);
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject& socket = gameObject().child(i);
        if (socket.childCount() > 0) {
            sockets_[i].mark = &socket.child(0);
        }
    }
    // Taken once, so that every shake swings around the same place and repeated jolts cannot make
    // the row drift.
    restX_ = transform().localPosition().x;
    shown_ = MissesToShow(engine());
    for (int i = 0; i < kSockets; ++i) {
        Show(i, i < shown_);
    }
}

void MissTally::Update() {
    const int target = MissesToShow(engine());
    while (shown_ < target) {
        Socket& socket = sockets_[std::size_t(shown_)];
        // Show comes before the motion is set because it resets the motion to None. It also cuts
        // short a lift still running on this mark.
        Show(shown_, true);
        socket.motion = Motion::Drop;
        socket.seconds = 0;
        shakeSeconds_ = 0;
        ++shown_;
    }
    while (shown_ > target) {
        // Lowered first, as the last shown mark sits at shown_ - 1: going from 3 to 2 lifts mark
        // 2. The mark stays active until its lift ends.
        --shown_;
        Socket& socket = sockets_[std::size_t(shown_)];
        socket.motion = Motion::Lift;
        socket.seconds = 0;
    }
    const float dt = engine().time().unscaledDeltaTime();
    for (Socket& socket : sockets_) {
        Animate(socket, dt);
    }
    Shake(dt);
}

// Puts a mark straight into its resting state and ends its motion. Scale and rotation are reset
// even when hiding, because a lift ends at scale 0 and the next drop needs a whole mark.
void MissTally::Show(int index, bool visible) {
    Socket& socket = sockets_[std::size_t(index)];
    socket.motion = Motion::None;
    if (!socket.mark) {
        return;
    }
    socket.mark->transform().SetLocalScale({1, 1, 1});
    socket.mark->transform().SetLocalRotation(0);
    if (socket.mark->activeSelf() != visible) {
        socket.mark->SetActive(visible);
    }
}

void MissTally::Animate(Socket& socket, float dt) {
    if (socket.motion == Motion::None || !socket.mark) {
        return;
    }
    socket.seconds += dt;
    engine::Transform& mark = socket.mark->transform();
    if (socket.motion == Motion::Drop) {
        const float u = std::min(socket.seconds / kDropSeconds, 1.0f);
        // Lands big and settles with a small overshoot below its size.
        const float settle = (1 - u) * (1 - u);
        // Starts at 2.2, is about 1.21 halfway and dips to about 0.98 at u = 0.8 before ending at
        // 1.
        const float scale =
            1 + (kDropFromScale - 1) * settle - 0.12f * std::sin(kPi * u) * (1 - settle);
        mark.SetLocalScale({scale, scale, 1});
        mark.SetLocalRotation(25.0f * settle);
        if (u >= 1) {
            socket.motion = Motion::None;
            mark.SetLocalScale({1, 1, 1});
            mark.SetLocalRotation(0);
        }
        return;
    }
    const float u = std::min(socket.seconds / kLiftSeconds, 1.0f);
    // A short swell, then it shrinks away spinning.
    const float scale = u < 0.25f ? 1 + 0.5f * (u / 0.25f) : 1.5f * (1 - (u - 0.25f) / 0.75f);
    mark.SetLocalScale({scale, scale, 1});
    mark.SetLocalRotation(-200.0f * u);
    if (u >= 1) {
        // The index comes from the address, so the socket passed in must be an element of
        // sockets_.
        const int index = static_cast<int>(&socket - sockets_.data());
        // A later miss may have taken the socket back meanwhile.
        if (index >= shown_) {
            Show(index, false);
        } else {
            Show(index, true);
        }
    }
}

// Swings the row sideways with a linearly fading reach: halfway, at 0.2 s, it is at most 0.045.
// The last step writes restX_ itself, and -1 marks the row as still.
void MissTally::Shake(float dt) {
    if (shakeSeconds_ < 0) {
        return;
    }
    shakeSeconds_ += dt;
    engine::Vec3 position = transform().localPosition();
    if (shakeSeconds_ >= kShakeSeconds) {
        shakeSeconds_ = -1;
        position.x = restX_;
    } else {
        const float fade = 1 - shakeSeconds_ / kShakeSeconds;
        position.x =
            restX_ + kShakeAmplitude * fade * std::sin(kShakeRadiansPerSecond * shakeSeconds_);
    }
    transform().SetLocalPosition(position);
}

}  // namespace field
