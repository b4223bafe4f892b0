#pragma once

#include "engine/Component.h"

namespace shell {

// What the Game A and Game B buttons share: a label (child 0) that blinks on alternate seconds
// of the game clock, and a press that holds the game and asks (children 1-3, over the backdrop
// that is child 0 of the parent) whether to start a new run in that mode.
class GameModeButton : public engine::Component {
public:
    float gameSpeed = 1;  // the speed saved while the question is open
    // Where a run is on (the device) the lamp of its mode stays lit and the other dark, so the
    // player can tell which game this is at a glance; the menu's lamps take turns instead.
    bool showsMode = false;

    void Update() override;
    std::optional<double> UpdateDueIn() const override;
    void OnPointerDown() override;
    void OnYes();
    void OnNo();

protected:
    explicit GameModeButton(bool isGameA) : isGameA_(isGameA) {}

private:
    bool TakesItsTurn();
    engine::GameObject* Backdrop() const;
    void SetQuestion(bool open);
    bool isGameA_;
};

}  // namespace shell
