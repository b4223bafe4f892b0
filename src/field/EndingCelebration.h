#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Render.h"

namespace field {

// Times the run across its levels and, once the ending movie has played, shows the "1000!"
// panel over the rest that follows it: the run's time, its misses and the best score, until a
// tap. The rabbit at the window becomes the one the movie freed. Texts come from the menu
// labels "CelebrationTime" ("{time}"), "CelebrationMisses" ("{misses}") and "CelebrationBest"
// ("{best}"); without them the scene's own texts stay.
class EndingCelebration : public engine::Component {
public:
    engine::ObjectRef panel;
    engine::Ref<engine::TextMesh> runTime;
    engine::Ref<engine::TextMesh> misses;
    engine::Ref<engine::TextMesh> best;
    engine::Ref<engine::SpriteRenderer> rabbit;  // the figure at the window
    engine::SpriteRef freedRabbit;

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

    // "m:ss", or "h:mm:ss" past an hour.
    static std::string ClockText(float seconds);

private:
    void Celebrate();
    void SaveTime();

    float seconds_ = 0;  // the run's playing time, the game held or not counting
    bool celebrated_ = false;
};

}  // namespace field
