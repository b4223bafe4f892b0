#pragma once

#include "engine/Component.h"

namespace classic {

// The score display ("Scores"): shows the run's score when the scene starts; the items keep it
// up to date afterwards.
class ScoresText : public engine::Component {
public:
    void Start() override;
};

}  // namespace classic
