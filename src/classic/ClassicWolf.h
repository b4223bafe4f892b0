#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace classic {

// The device game's wolf: shows one of its four poses (chutes 0..3: LD, LU, RU, RD) and keeps
// the basket collider at the faced chute. Turned by the four control buttons, by a tap on a
// quarter of the screen around the LCD's centre, by Q/A (left upper/lower), P/L (right
// upper/lower) and the arrow keys. It does not turn while the game is held or a question is up.
class ClassicWolf : public engine::Component {
public:
    std::vector<engine::ObjectRef> poses;     // the four pose pictures, by chute
    std::vector<engine::ObjectRef> controls;  // "Control_LD", "Control_LU", ... by chute
    std::vector<engine::Vec2> basketPoints;   // world centre of the basket at each chute
    engine::ObjectRef basket;                 // "Basket", the collider the items touch
    engine::ObjectRef backdrop;               // "DialogGround"; shown = a question is up
    engine::Vec2 screenCentre{0, 1.2f};       // where the tap quarters meet

    void Start() override;
    void Update() override;
    void SetPose(int chute);
    int pose() const { return pose_; }

private:
    int ChuteFromKeys() const;
    int ChuteFromPointer() const;

    int pose_ = -1;
    // The game was held at the last update: a press that lets it go (a question's No) is no
    // tap on the screen.
    bool heldBefore_ = false;
};

}  // namespace classic
