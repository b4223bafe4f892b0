#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace field {

// Watches the run against the best score saved before this level began. The moment the run
// passes it, a "new best" banner drops under the score board (once a run: a level reached
// already above the old best says nothing), and a lost run that holds the best score shows a
// badge on the lose panel.
class RecordWatch : public engine::Component {
public:
    engine::ObjectRef banner;     // the banner; its sprite and the texts below it fade together
    engine::ObjectRef losePanel;  // the lose panel, and on it
    engine::ObjectRef loseBadge;  // the badge shown when the lost run holds the best score

    void Start() override;
    void Update() override;

    // The run stands above the best score of every earlier run.
    bool Beaten() const;

private:
    void AnimateBanner(float dt);
    void Fade(engine::GameObject& object, float alpha);

    int bestBefore_ = 0;
    bool beatenBefore_ = false;  // the level began above the old best
    bool announced_ = false;
    bool panelShown_ = false;
    float bannerSeconds_ = -1;
    float badgeSeconds_ = 0;
};

}  // namespace field
