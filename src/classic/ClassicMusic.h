#pragma once

#include "engine/Component.h"

namespace classic {

// The "Music" object of a device scene. One tune plays for a whole device run: the first device
// scene's Music survives later loads, and a later scene's own Music removes itself at once, so
// the pause button's resume check (which runs once per silent music source) runs once per run.
// The survivor goes when a scene of another roster (the menu) loads.
class ClassicMusic : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool SurvivorExists() const;
    bool duplicate_ = false;
};

}  // namespace classic
