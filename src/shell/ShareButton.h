#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Render.h"

namespace shell {

// Hands the last kept run to the player: its link in a browser page, its code on the desktop
// (the host decides how). `note` says for a few seconds that it is copied, or that it is not.
class ShareButton : public engine::Component {
public:
    engine::Ref<engine::TextMesh> note;
    float noteSeconds = 3.0f;

    void OnEnable() override;
    void Update() override;
    void OnPointerDown() override;

private:
    float shownFor_ = 0;
};

}  // namespace shell
