#pragma once

#include "engine/Component.h"

namespace shell {

// The rate-this-game prompt: counts the starts of its scene in "Launches" and shows itself on
// the 3rd, 15th and 50th; otherwise it removes itself. Answered through the colliders
// "vote_y" and "vote_n", or Back.
class vote : public engine::Component {
public:
    void Start() override;
    void Update() override;

    // True from the start that shows the prompt until it is answered.
    bool isShown() const { return shown_; }

private:
    void Close();
    bool shown_ = false;
};

}  // namespace shell
