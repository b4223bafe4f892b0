/*
 * Lookups by path that never hand back a null: Object and Get go through FailMissing, and Shown
 * and Text build on them. A missing object therefore throws in Shown instead of reading as hidden.
 */
#include "support/Objects.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Render.h"

namespace support {

void FailMissing(std::string_view what, std::string_view path) {
    // Recorded before the throw, so the test fails even if something catches the exception.
    ADD_FAILURE() << "no " << what << " " << path;
    throw std::runtime_error("no " + std::string(what) + " " + std::string(path));
}

engine::GameObject& Object(engine::World& world, std::string_view path) {
    engine::GameObject* object = world.FindAny(path);
    if (!object) {
        FailMissing("object", path);
    }
    return *object;
}

bool Shown(engine::World& world, std::string_view path) {
    return Object(world, path).activeInHierarchy();
}

std::string Text(engine::World& world, std::string_view path) {
    return Get<engine::TextMesh>(world, path).text;
}

}  // namespace support
