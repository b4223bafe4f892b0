#pragma once

#include "engine/Component.h"

namespace shell {

// A dialog's no button: tells the dialog (its parent) with "OnNo", on a press and on Back.
class No : public engine::Component {
public:
    void OnEnable() override;
    void Update() override;
    void OnPointerDown() override;

private:
    void Answer();

    long shownInFrame_ = -1;
};

}  // namespace shell
