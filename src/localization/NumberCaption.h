#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Render.h"

namespace localization {

// A saved number with a caption in the player's language ("Best: 57"), read each time the
// object is shown, into `label` (else the object's own text). Without a positive value saved
// under `key` the text is empty and the object's own sprite, the plaque behind it, is not drawn.
class NumberCaption : public engine::Component {
public:
    std::string key;
    std::string russian;  // caption before the number
    std::string english;
    engine::Ref<engine::TextMesh> label;

    void OnEnable() override;
};

}  // namespace localization
