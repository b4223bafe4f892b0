#pragma once

#include "engine/Component.h"

namespace shell {

// Opens the store's list of all our games.
class QP : public engine::Component {
public:
    void OnPointerDown() override;
};

}  // namespace shell
