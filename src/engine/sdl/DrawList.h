#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Component;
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
    std::span<const DrawItem> world() const { return world_; }
    std::span<const DrawItem> ui() const { return ui_; }

private:
    std::vector<DrawItem> world_;
    std::vector<DrawItem> ui_;
};

}  // namespace engine::sdl
