#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "engine/Message.h"

namespace engine {
class GameObject;
}

namespace field {

// Shared steps of the two item behaviours.

// Shows the intact form and hides the broken one, finding both among `holder`'s first two
// children on the first activation.
void ResetForms(engine::GameObject& holder, engine::ObjectRef& intact, engine::ObjectRef& broken);
// Puts the moving part's rigid body back into the simulation state it had on its first
// activation (recorded in `startsSimulated` then). A roll caught inside its catch window ends
// with the body out of the simulation, and the next roll's first key comes only after the
// item's first update: without this a relaunched item is caught in its first frame.
void ResetBody(engine::GameObject& movingPart, std::optional<bool>& startsSimulated);
// Sends `outcome` (MainScriptMessages::Picked or Fallen) to the field object, the item root's
// parent.
void Report(engine::GameObject& itemRoot, engine::MessageName<engine::GameObject&> outcome);

}  // namespace field
