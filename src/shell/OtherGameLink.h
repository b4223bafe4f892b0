#pragma once

#include "engine/Component.h"

namespace shell {

// Opens the store page of our other game.
class OtherGameLink : public engine::Component {
public:
    void OnPointerDown() override;
};

}  // namespace shell
