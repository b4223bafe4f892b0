#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Component;
class GameObject;
class World;
}  // namespace engine

namespace engine::sdl {

struct DrawItem {
    enum class Kind : std::uint8_t { Sprite, Mesh, Text, Armature, UIImage, UIText };
    Kind kind = Kind::Sprite;
    int order = 0;     // sortingOrder
    int sequence = 0;  // hierarchy order, breaks ties
    const Component* component = nullptr;
    Color tint;  // extra multiply: a disabled button's tint on its image and text

    friend bool operator<(const DrawItem& a, const DrawItem& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    }
};

// What a frame draws: every active, enabled renderer of the world and, above them, every
// interface element, each list in sortingOrder and then hierarchy order. The lists keep their
// capacity from frame to frame.
class DrawList {
public:
    void Collect(const World& world);
    // Instead: the renderers not drawn now (hidden objects, disabled renderers), unsorted, so
    // their pictures can be made before they show.
    void CollectHidden(const World& world);
    // Instead: every renderer under these roots, shown or not (a scene read ahead), unsorted.
    void CollectAll(std::span<const std::unique_ptr<GameObject>> roots);
    std::span<const DrawItem> world() const { return world_; }
    std::span<const DrawItem> ui() const { return ui_; }

private:
    enum class Which : std::uint8_t { Shown, Hidden, All };
    template <class ForEachObject>
    void Gather(const ForEachObject& forEach, Which which);

    std::vector<DrawItem> world_;
    std::vector<DrawItem> ui_;
};

}  // namespace engine::sdl
