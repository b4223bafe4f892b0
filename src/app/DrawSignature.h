#pragma once

#include <cstdint>

namespace engine {
class Engine;
}

namespace app {

// A hash of everything the renderer draws (cameras, sprites, texts, meshes, interface
// elements, armatures, with their world transforms). Two frames with the same signature look
// the same, so the window loop can skip drawing the second one and sleep instead. Playing
// armatures always count as a change; a playing movie counts by its pictures.
std::uint64_t DrawSignature(engine::Engine& engine);

// Changes whenever a scene load replaced the active scene (also a reload of the same scene).
std::uint64_t SceneIdentity(engine::Engine& engine);

}  // namespace app
