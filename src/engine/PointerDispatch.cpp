/*
 * Turns pointer events into component callbacks and button clicks, and strips from the input that
 * game code reads whatever a shield takes. Screen has to run before Dispatch in a frame: it sets
 * shield_, which the hit tests in Dispatch use, and shieldedPress_, which Dispatch clears at the
 * release. Dispatch needs the unfiltered events, or it would miss the release of a press that a
 * shield has hidden. Between frames the press is kept as object references, which read as null
 * once the object is released.
 */
#include "engine/PointerDispatch.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/PointerHit.h"
#include "engine/Render.h"
#include "engine/ScreenSpace.h"
#include "engine/UILayout.h"
#include "engine/UIPointerShield.h"

namespace engine {

namespace {

// Accepts null, so a failed hit test or a dead reference can be passed as it is. The object's
// activity is checked once, before the first handler, but `enabled` is read at each component's
// turn.
void Deliver(GameObject* object, void (Component::*handler)()) {
    if (!object || !object->activeInHierarchy()) {
        return;
    }
    // By index: a handler may add components.
    for (std::size_t i = 0; i < object->components().size(); ++i) {
        Component& c = *object->components()[i];
        if (c.enabled()) {
            (c.*handler)();
        }
    }
}

int DrawOrder(const GameObject& object) {
    if (const auto* image = object.GetComponent<UIImage>()) {
        return image->sortingOrder;
    }
    return 0;
}

bool ShieldCovers(const UIPointerShield& shield, Vec2 screen, int width, int height) {
    // A zero on either axis makes the shield cover the whole screen.
    if (shield.size.x == 0 || shield.size.y == 0) {
        return true;
    }
    const Transform& t = shield.transform();
    const Vec2 canvas = CanvasMapping(shield.world(), width, height).ToWorld(screen);
    const Vec2 offset = canvas - t.position().xy();
    const Vec3 scale = t.lossyScale();
    // `size` is the full extent, so half of it reaches each way: 100 wide at scale -2 covers 100
    // units on both sides. The abs keeps mirrored objects working.
    return std::abs(offset.x) <= shield.size.x * std::abs(scale.x) * 0.5f &&
           std::abs(offset.y) <= shield.size.y * std::abs(scale.y) * 0.5f;
}

}  // namespace

GameObject* PointerDispatch::ObjectUnder(Engine& engine, Vec2 screen) const {
    // Colliders are hidden by a shield of whatever sorting order, while ButtonUnder compares
    // orders.
    return shield_ ? nullptr : ObjectAtScreen(engine.services(), screen);
}

UIButton* PointerDispatch::ButtonUnder(Engine& engine, Vec2 screen) const {
    const int width = engine.screenWidth();
    const int height = engine.screenHeight();
    UIButton* best = nullptr;
    int bestOrder = 0;
    // Later in hierarchy order draws on top at the same sorting order.
    engine.world().ForEachObject([&](GameObject& o) {
        UIButton* button = o.GetComponent<UIButton>();
        // `interactable` is not tested here, so a button that is switched off that way still
        // blocks those beneath it; Dispatch tests it before clicking.
        if (!button || !button->enabled() || !o.activeInHierarchy() ||
            !UIElementContains(*button, screen, width, height)) {
            return;
        }
        const int order = DrawOrder(o);
        // With a shield at order 10, a button at 10 can still be pressed and one at 9 cannot.
        if (shield_ && order < *shield_) {
            return;
        }
        if (!best || order >= bestOrder) {
            best = button;
            bestOrder = order;
        }
    });
    return best;
}

std::optional<int> PointerDispatch::ShieldUnder(Engine& engine, Vec2 screen) const {
    const int width = engine.screenWidth();
    const int height = engine.screenHeight();
    std::optional<int> top;
    engine.world().ForEachObject([&](GameObject& o) {
        const auto* shield = o.GetComponent<UIPointerShield>();
        if (shield && shield->enabled() && o.activeInHierarchy() &&
            ShieldCovers(*shield, screen, width, height) && (!top || shield->sortingOrder > *top)) {
            top = shield->sortingOrder;
        }
    });
    return top;
}

bool PointerDispatch::KeysHeldByAShield(Engine& engine) const {
    bool held = false;
    engine.world().ForEachObject([&](GameObject& o) {
        const auto* shield = o.GetComponent<UIPointerShield>();
        held = held || (shield && shield->holdsKeys && shield->enabled() && o.activeInHierarchy());
    });
    return held;
}

InputEvents PointerDispatch::Screen(Engine& engine, const InputEvents& events) {
    // Only a touching pointer has anything to take; the search waits for one.
    const bool touching = events.pointerDown || events.pointerHeld || events.pointerUp;
    shield_ = touching ? ShieldUnder(engine, events.pointer) : std::nullopt;
    // Changed only on a press, so a press begun on a shield stays hidden from game code after it
    // slides off, and the release frame is hidden too.
    if (events.pointerDown) {
        shieldedPress_ = shield_.has_value();
    }
    InputEvents seen = events;
    if (shield_ || shieldedPress_) {
        seen.pointerDown = false;
        seen.pointerUp = false;
        seen.pointerHeld = false;
    }
    const auto pressed = [](const auto& keys) {
        return std::find(keys.begin(), keys.end(), true) != keys.end();
    };
    if ((pressed(events.keyDown) || pressed(events.keyUp) || pressed(events.keyHeld)) &&
        KeysHeldByAShield(engine)) {
        seen.keyDown = {};
        seen.keyUp = {};
        seen.keyHeld = {};
    }
    return seen;
}

void PointerDispatch::Dispatch(Engine& engine, const InputEvents& events) {
    if (events.pointerDown) {
        GameObject* hit = ObjectUnder(engine, events.pointer);
        pressed_ = hit;
        left_ = false;
        Deliver(hit, &Component::OnPointerDown);
        UIButton* button = ButtonUnder(engine, events.pointer);
        // The object is kept rather than the button, so the release looks the component up again
        // instead of holding a pointer that may have gone stale.
        pressedButton_ = button ? &button->gameObject() : nullptr;
    } else if ((events.pointerMoved || shield_) && !left_) {
        // A shield coming up under a held press counts as the pointer leaving the object.
        if (GameObject* pressed = pressed_.get()) {
            if (ObjectUnder(engine, events.pointer) != pressed) {
                // Once set, this ends the leaving test until the next press: OnPointerExit comes
                // at most once a press, even if the pointer returns and leaves again.
                left_ = true;
                Deliver(pressed, &Component::OnPointerExit);
            }
        }
    }
    if (events.pointerUp) {
        // Wherever the pointer is now, the object the press began on hears of its release.
        GameObject* pressed = pressed_.get();
        pressed_ = nullptr;
        Deliver(pressed, &Component::OnPointerUp);
        // Read only after OnPointerUp has run, so a button object released by that handler comes
        // back null here.
        GameObject* buttonObject = pressedButton_.get();
        pressedButton_ = nullptr;
        if (buttonObject && buttonObject->activeInHierarchy()) {
            UIButton* button = buttonObject->GetComponent<UIButton>();
            // A click needs the release over the same button, still topmost and not under a higher
            // shield; sliding off before letting go cancels it.
            if (button && button->interactable && ButtonUnder(engine, events.pointer) == button) {
                button->Click();
            }
        }
        shieldedPress_ = false;
    }
}

}  // namespace engine
