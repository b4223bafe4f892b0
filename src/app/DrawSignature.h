#pragma once

#include <cstdint>

namespace engine {
class ComponentType;
class Engine;
class Registry;
}  // namespace engine

namespace app {

// A hash of everything the renderer draws (cameras, sprites, texts, meshes, interface
// elements, armatures, with their world transforms). Two frames with the same signature look
// the same, so the window loop can skip drawing the second one and sleep instead. Playing
// armatures always count as a change; a playing movie counts by its pictures.
class DrawSignature {
public:
    // The component types are looked up once, after registration.
    explicit DrawSignature(const engine::Registry& registry);
    std::uint64_t Of(engine::Engine& engine) const;

    struct DrawnTypes {
        const engine::ComponentType* camera = nullptr;
        const engine::ComponentType* sprite = nullptr;
        const engine::ComponentType* text = nullptr;
        const engine::ComponentType* mesh = nullptr;
        const engine::ComponentType* image = nullptr;
        const engine::ComponentType* uiText = nullptr;
        const engine::ComponentType* button = nullptr;
        const engine::ComponentType* armature = nullptr;
    };

private:
    DrawnTypes types_;
};

// Changes whenever a scene load replaced the active scene (also a reload of the same scene).
std::uint64_t SceneIdentity(engine::Engine& engine);

}  // namespace app
