/*
 * Returns a reused item to its starting look and physics state, and passes the outcome of a roll
 * up to the parent object.
 */
#include "field/ItemParts.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"

namespace field {

void ResetForms(engine::GameObject& holder, engine::ObjectRef& intact, engine::ObjectRef& broken) {
    // Forms already set are kept. With fewer than two children neither is looked up.
    if (!intact && holder.childCount() >= 2) {
        intact = &holder.child(0);
        broken = &holder.child(1);
    }
    if (intact) {
        intact->SetActive(true);
    }
    if (broken) {
        broken->SetActive(false);
    }
}

void ResetBody(engine::GameObject& movingPart, std::optional<bool>& startsSimulated) {
    auto* body = movingPart.GetComponent<engine::Rigidbody2D>();
    if (!body) {
        return;
    }
    if (startsSimulated) {
        body->simulated = *startsSimulated;
    } else {
        // The first activation only records the state, before a roll has had a chance to change
        // it.
        startsSimulated = body->simulated;
    }
}

void Report(engine::GameObject& itemRoot, engine::MessageName<engine::GameObject&> outcome) {
    // An item root without a parent reports to nobody.
    if (engine::GameObject* fieldObject = itemRoot.parent()) {
        fieldObject->SendMessage(outcome, itemRoot.ref());
    }
}

}  // namespace field
