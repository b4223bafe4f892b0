#pragma once

#include "engine/Component.h"

namespace classic {

// Shows the start panel ("WhatToDo", with its OK button, stored hidden) when a device run
// begins at score 0, or when the scene arrives with the game held (a saved run resumed under
// the start panel of the first scene). A level reached in play goes on without it.
class StartPanelGate : public engine::Component {
public:
    engine::ObjectRef panel;

    void Awake() override;
};

}  // namespace classic
