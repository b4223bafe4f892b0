#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace startup {

class LoadGameAfterPP;

// The privacy gate: once the policy has been accepted it hides the panel and goes straight on
// to the splash; until then the panel stays up.
class isPrivacyPolicyAccepted : public engine::Component {
public:
    engine::Ref<LoadGameAfterPP> loadGameAfterPP;  // set in the scene, not used here
    engine::ObjectRef PP;                          // the policy panel

    void Start() override;
};

}  // namespace startup
