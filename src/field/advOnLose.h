#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace field {

// The lose panel: forgets the saved run, shows the final score in its child "FinalScores" and,
// once the panel has scaled in to full size, answers a tap on "Yes" (play again from level_1)
// or "No" (back to the game chooser) through the loading screen and an interstitial.
class advOnLose : public engine::Component {
public:
    engine::ObjectRef loadingScreen;

    void OnEnable() override;
    void Update() override;

private:
    // Yes starts a fresh run from level_1; No goes back to the game chooser.
    engine::Routine Leave(bool playAgain);
    void ShowInterstitial();
};

}  // namespace field
