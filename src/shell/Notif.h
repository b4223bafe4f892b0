#pragma once

#include "engine/Component.h"

namespace shell {

// The menu's notification hook; it has nothing to do yet.
class Notif : public engine::Component {
public:
    void Start() override {}
};

}  // namespace shell
