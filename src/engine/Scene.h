#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its roots, in file order. Identified by the name in its file, its roster
// ("main" or "classic") and its build index inside that roster.
class Scene {
public:
    std::string name;
    std::string roster;
    int buildIndex = -1;
    std::string file;  // path of the scene file, for messages
    std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace engine
