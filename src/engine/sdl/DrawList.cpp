/*
 * Turns the components of a scene into two flat lists of things to draw, one for the world and one
 * for the UI. The three Collect methods differ in the objects they walk and the components they
 * accept, and share Gather for the rest. Each call replaces the lists of the one before. Only
 * Collect sorts them by drawing order; the other two leave them in the order walked.
 */
#include "engine/sdl/DrawList.h"

#include <algorithm>

#include "engine/Armature.h"
#include "engine/Render.h"
#include "engine/World.h"

namespace engine::sdl {
namespace {

// Only a button on the same object counts, not one on a parent; without a disabled one the default
// colour is returned.
Color DisabledTint(const GameObject& object) {
    if (auto* button = object.GetComponent<UIButton>(); button && !button->interactable) {
        return button->disabledTint;
    }
    return {};
}

}  // namespace

void DrawList::Collect(const World& world) {
    Gather([&world](const auto& f) { world.ForEachActiveObject(f); }, Which::Shown);
    // (order, sequence) is unique, so the unstable sort keeps hierarchy order and, unlike
    // stable_sort, needs no buffer of its own.
    std::sort(world_.begin(), world_.end());
    // Items with orders 5, 1, 5 and sequences 0, 1, 2 come out as sequences 1, 0, 2.
    std::sort(ui_.begin(), ui_.end());
}

// Walks inactive objects too, as a component can be hidden by its object as well as by its own
// switch.
void DrawList::CollectHidden(const World& world) {
    Gather([&world](const auto& f) { world.ForEachObject(f); }, Which::Hidden);
}

void DrawList::CollectAll(std::span<const std::unique_ptr<GameObject>> roots) {
    Gather(
        [roots](const auto& f) {
            for (const auto& root : roots) {
                detail::Walk(*root, f);
            }
        },
        Which::All);
}

// Sequence numbers run across both lists and are used up only by items added, so they follow the
// walk but may have gaps within one list. Items are given bare component pointers, so the lists
// must not be used after the objects are gone.
template <class ForEachObject>
void DrawList::Gather(const ForEachObject& forEach, Which which) {
    world_.clear();
    ui_.clear();
    int sequence = 0;
    forEach([&](GameObject& object) {
        // Shown objects are walked only where active.
        const bool objectShown = which != Which::Hidden || object.activeInHierarchy();
        for (const auto& owned : object.components()) {
            const Component* c = owned.get();
            const bool shown = objectShown && c->enabled();
            // Which::Shown keeps the shown components and Which::Hidden the others; an enabled
            // component on an inactive object is hidden.
            if (which != Which::All && shown != (which == Which::Shown)) {
                continue;
            }
            using Kind = DrawItem::Kind;
            // The first matching type wins, and a component with nothing to draw, such as a sprite
            // renderer without a sprite, adds no item.
            if (auto* sprite = dynamic_cast<const SpriteRenderer*>(c)) {
                if (sprite->sprite) {
                    world_.push_back({Kind::Sprite, sprite->sortingOrder, sequence++, c, {}});
                }
            } else if (auto* text = dynamic_cast<const TextMesh*>(c)) {
                if (!text->text.empty()) {
                    world_.push_back({Kind::Text, text->sortingOrder, sequence++, c, {}});
                }
            } else if (auto* mesh = dynamic_cast<const MeshRenderer*>(c)) {
                const Material* m = mesh->activeMaterial();
                if (m && m->mainTexture) {
                    world_.push_back({Kind::Mesh, mesh->sortingOrder, sequence++, c, {}});
                }
            } else if (auto* figure = dynamic_cast<const Armature*>(c)) {
                if (figure->armature) {
                    world_.push_back({Kind::Armature, figure->sortingOrder, sequence++, c, {}});
                }
            } else if (auto* image = dynamic_cast<const UIImage*>(c)) {
                if (image->sprite) {
                    ui_.push_back(
                        {Kind::UIImage, image->sortingOrder, sequence++, c, DisabledTint(object)});
                }
            } else if (auto* label = dynamic_cast<const UIText*>(c)) {
                if (!label->text.empty()) {
                    ui_.push_back(
                        {Kind::UIText, label->sortingOrder, sequence++, c, DisabledTint(object)});
                }
            }
        }
    });
}

}  // namespace engine::sdl
