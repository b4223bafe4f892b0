#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace shell {

// An on-screen control that shows its pressed picture (child 1) while pressed and its released
// picture (child 0) otherwise.
class Conrols : public engine::Component {
public:
    engine::ObjectRef pressed;
    engine::ObjectRef released;

    void Awake() override;
    void OnPointerDown() override;
    void OnPointerUp() override;

private:
    void Show(bool down);
};

}  // namespace shell
