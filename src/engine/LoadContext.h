#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Assets;
class GameObject;

// Maps template objects to their copies while instantiating, so references inside a copied
// hierarchy point into the copy.
class CopyMap {
public:
    virtual ~CopyMap() = default;
    virtual GameObject* Map(GameObject* original) const = 0;  // the copy, or original if outside
};

// What field readers need while a scene or prefab file is read: asset lookup, object lookup
// (deferred until every object of the file exists) and error reporting with file and place.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    virtual Assets& assets() = 0;
    // Resolves "prefab:NAME" or an object path ("Root/Child", from the file's roots) after all
    // objects exist; calls assign with nullptr when it cannot, after reporting the error.
    virtual void ResolveObject(std::string ref, std::function<void(GameObject*)> assign) = 0;
    // Records an error at the current field (file and JSON pointer are added); the load fails.
    virtual void Fail(std::string message) = 0;
};

}  // namespace engine
