#include "engine/PointerDispatch.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/UILayout.h"

namespace engine {

namespace {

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

}  // namespace

GameObject* PointerDispatch::ObjectUnder(Engine& engine, Vec2 screen) const {
    const Camera* camera = Camera::main();
    if (!camera) {
        return nullptr;
    }
    Collider2D* hit = engine.physics().OverlapPoint(camera->ScreenToWorldPoint(screen));
    return hit ? &hit->gameObject() : nullptr;
}

UIButton* PointerDispatch::ButtonUnder(Engine& engine, Vec2 screen) const {
    const int width = engine.screenWidth();
    const int height = engine.screenHeight();
    UIButton* best = nullptr;
    int bestOrder = 0;
    // Later in hierarchy order draws on top at the same sorting order.
    engine.world().ForEachObject([&](GameObject& o) {
        UIButton* button = o.GetComponent<UIButton>();
        if (!button || !button->enabled() || !o.activeInHierarchy() ||
            !UIElementContains(*button, screen, width, height)) {
            return;
        }
        const int order = DrawOrder(o);
        if (!best || order >= bestOrder) {
            best = button;
            bestOrder = order;
        }
    });
    return best;
}

void PointerDispatch::Dispatch(Engine& engine, const InputEvents& events) {
    if (events.pointerDown) {
        GameObject* hit = ObjectUnder(engine, events.pointer);
        pressed_ = hit;
        left_ = false;
        Deliver(hit, &Component::OnPointerDown);
        UIButton* button = ButtonUnder(engine, events.pointer);
        pressedButton_ = button ? &button->gameObject() : nullptr;
    } else if (events.pointerMoved && !left_) {
        if (GameObject* pressed = pressed_.get()) {
            if (ObjectUnder(engine, events.pointer) != pressed) {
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
        GameObject* buttonObject = pressedButton_.get();
        pressedButton_ = nullptr;
        if (buttonObject && buttonObject->activeInHierarchy()) {
            UIButton* button = buttonObject->GetComponent<UIButton>();
            if (button && button->interactable && ButtonUnder(engine, events.pointer) == button) {
                button->Click();
            }
        }
    }
}

}  // namespace engine
