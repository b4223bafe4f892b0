/*
 * Moves one highlight between buttons. On gives the old button back its saved scale and colour
 * before it saves the new button's, because both use the same two fields.
 */
#include "gamepad/FocusMark.h"

#include "engine/GameObject.h"
#include "engine/Render.h"

namespace gamepad {

engine::Color* FocusMark::Picture(engine::GameObject& button) const {
    if (auto* sprite = button.GetComponent<engine::SpriteRenderer>()) {
        return &sprite->color;
    }
    if (auto* image = button.GetComponent<engine::UIImage>()) {
        return &image->color;
    }
    // With neither component, On changes only the button's size.
    return nullptr;
}

void FocusMark::On(engine::GameObject* button) {
    if (marked_.get() == button) {
        return;
    }
    if (engine::GameObject* old = marked_.get()) {
        old->transform().SetLocalScale(originalScale_);
        if (engine::Color* colour = Picture(*old)) {
            *colour = originalColour_;
        }
    }
    marked_ = button;
    if (!button) {
        return;
    }
    originalScale_ = button->transform().localScale();
    button->transform().SetLocalScale(originalScale_ * kGrow);
    if (engine::Color* colour = Picture(*button)) {
        originalColour_ = *colour;
        // A red of 0 becomes 0 + (1 - 0) * 0.45 = 0.45; alpha is kept.
        auto mix = [](float from, float to) { return from + (to - from) * kStrength; };
        *colour = {mix(colour->r, kTint.r), mix(colour->g, kTint.g), mix(colour->b, kTint.b),
                   colour->a};
    }
}

}  // namespace gamepad
