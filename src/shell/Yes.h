#pragma once

#include "engine/Component.h"

namespace shell {

// A dialog's yes button: tells the dialog (its parent) with the message "OnYes".
class Yes : public engine::Component {
public:
    void OnPointerDown() override;
};

}  // namespace shell
