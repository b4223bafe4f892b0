#pragma once

#include "engine/Component.h"

namespace shell {

// Hides its object in a browser page, where app-store links cannot open: a button that leads
// only to the store is not offered there.
class StoreOnly : public engine::Component {
public:
    void Awake() override;
};

}  // namespace shell
