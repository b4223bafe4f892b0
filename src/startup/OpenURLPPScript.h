#pragma once

#include "engine/Component.h"

namespace startup {

// Opens our privacy policy page in the browser.
class OpenURLPPScript : public engine::Component {
public:
    void OpenURL();  // bound to the policy link's press
};

}  // namespace startup
