#pragma once

#include <initializer_list>

#include "engine/Assets.h"
#include "engine/Component.h"

namespace classic {

// The device's pause button ("Pause_ButtonOff") and the device-level work of its scene: the
// printed labels by language, the camera, the level reached in the saved progress, the music
// and the resume of a saved run, pause and resume, focus loss and the exit question.
//
// Children: 0, 2, 3 the pause panel; 1 a start-up element; 4-6 the exit question with Yes and
// No. The parent's child 0 is the dialog backdrop shared with the Game A/B questions.
class Pause : public engine::Component {
public:
    engine::MaterialRef device;    // the device picture's shared material
    engine::TextureRef ruTexture;  // Russian labels
    engine::TextureRef enTexture;  // English labels
    float gameSpeed = 1;           // restored when a pause ends
    float gameSpeed2 = 1;          // restored when the exit question is declined
    engine::ObjectRef music;       // "Music", whose audio source plays the device tune

    void Awake() override;
    void Update() override;
    void OnPointerDown() override;  // the tap handler, also sent by the launcher's ending
    void OnApplicationFocus(bool focused) override;
    void OnYes();
    void OnNo();

private:
    void PauseGame();
    void ResumeCheck();
    void ShowExitQuestion(bool show);
    void SetChildren(std::initializer_list<std::size_t> indices, bool active);
    bool BackdropShown() const;

    bool clearLevelAtCheck_ = false;
    long questionOpenedInFrame_ = -1;  // the run starts at 0 and the saved level awaits the check
};

}  // namespace classic
