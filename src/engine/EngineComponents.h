#pragma once

namespace engine {

class Registry;

// Registers the engine's own components (Camera, SpriteRenderer, TextMesh, MeshRenderer,
// UIImage, UIText, UIButton, BoxCollider2D, CircleCollider2D, PolygonCollider2D, Rigidbody2D,
// AudioSource, Animation, Armature).
void RegisterEngineComponents(Registry& registry);

}  // namespace engine
