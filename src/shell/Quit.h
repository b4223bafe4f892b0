#pragma once

#include <limits>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace shell {

// The menu's Back handling: Back closes the coin message, else the cross-promotion panel, else
// opens the quit question (the direct children of this object) over `dialogGround`. Its Yes
// ends the game; its No, or Back through it, closes it.
class Quit : public engine::Component {
public:
    engine::ObjectRef dialogGround;
    engine::ObjectRef coinMsg;
    engine::ObjectRef crosspromoPanel;

    void Update() override;
    // It acts on Back alone.
    std::optional<double> UpdateDueIn() const override {
        return std::numeric_limits<double>::infinity();
    }
    void OnYes();
    void OnNo();
    // The quit button's way in: closes the two menu panels and opens the question, unless
    // another dialog holds the backdrop.
    void Ask();

private:
    bool RatePromptShown() const;
    void SetDialog(bool open);
};

}  // namespace shell
