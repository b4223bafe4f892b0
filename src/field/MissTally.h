#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace field {

// The misses of the run, shown as three sockets under the score board; child i is socket i and
// its first child the mark it shows once the run has more than i misses. A new miss drops its
// mark in with a jolt of the row; a heart lifts the last mark out. A resumed run shows its
// misses from the first frame, without the animation.
class MissTally : public engine::Component {
public:
    static constexpr int kSockets = 3;

    void Start() override;
    void Update() override;

private:
    enum class Motion { None, Drop, Lift };
    struct Socket {
        engine::ObjectRef mark;
        Motion motion = Motion::None;
        float seconds = 0;  // real seconds the motion has run
    };

    void Show(int index, bool visible);
    void Animate(Socket& socket, float dt);
    void Shake(float dt);

    std::array<Socket, kSockets> sockets_{};
    int shown_ = 0;
    float shakeSeconds_ = -1;  // < 0: still
    float restX_ = 0;
};

}  // namespace field
