#pragma once
// Objects of a running scene by path ("Panel/Button"), as World::FindAny finds them. A missing
// object fails the test and throws, so that nothing reads through a null.

#include <string>
#include <string_view>

#include "engine/World.h"

namespace support {

engine::GameObject& Object(engine::World& world, std::string_view path);
bool Shown(engine::World& world, std::string_view path);        // active in the hierarchy
std::string Text(engine::World& world, std::string_view path);  // its TextMesh's text

[[noreturn]] void FailMissing(std::string_view what, std::string_view path);

// The path's component of type T (a failure, and a throw, when it has none).
template <class T>
T& Get(engine::World& world, std::string_view path) {
    T* component = Object(world, path).template GetComponent<T>();
    if (!component) {
        FailMissing("component", path);
    }
    return *component;
}

}  // namespace support
