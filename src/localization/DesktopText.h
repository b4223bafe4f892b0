#pragma once

#include <string>

#include "engine/Component.h"

namespace localization {

// Words that are true only of the desktop game (where its files live, how to remove them) in
// place of the scene's own, which describe the phone and the browser. Placed after the
// object's SwapTheText so it has the last word at Awake and at Start alike.
class DesktopText : public engine::Component {
public:
    std::string russian;
    std::string english;

    void Awake() override { Start(); }
    void Start() override;
};

}  // namespace localization
