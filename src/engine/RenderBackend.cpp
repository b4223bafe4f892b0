/*
 * Gives Prepare a default that does nothing but destroy the scene it receives.
 */
#include "engine/RenderBackend.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

void RenderBackend::Prepare(std::unique_ptr<Scene> /*scene*/) {}

}  // namespace engine
