/*
 * Walks one parsed JSON file top down and builds an object tree from it: an object reads its own
 * members, and children come back through ReadObject. References met on the way are queued, not
 * set, and ResolvePending settles them after the whole tree stands. Most errors are recorded
 * through Fail and reading goes on, so one load can report several; the trees are handed out only
 * if failed() is still false at the end. Place scopes track where in the file the reader is, for
 * the messages. A reader holds state for a single file: depth, queued references and the prefab
 * name.
 */
#include "engine/SceneReader.h"

#include <algorithm>
#include <exception>

#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "engine/ObjectBuilder.h"
#include "engine/ObjectCopy.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/World.h"

namespace engine {

using nlohmann::json;

namespace {

// Marks a reference to a prefab asset instead of an object path: "prefab:Door" looks up "Door".
constexpr std::string_view kPrefabPrefix = "prefab:";

// Counts levels, not links: a childless object is 1, an object with one child is 2.
int TreeHeight(const GameObject& object) {
    int below = 0;
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        below = std::max(below, TreeHeight(object.child(i)));
    }
    return below + 1;
}

std::string TooDeepMessage() {
    return "objects nest deeper than " + std::to_string(SceneReader::kMaxObjectDepth) + " levels";
}

}  // namespace

SceneReader::SceneReader(std::filesystem::path file, Registry& registry, Assets& assets,
                         PrefabLookup prefabs, World* world)
    : FileLoadContext(std::move(file), assets),
      registry_(registry),
      prefabs_(std::move(prefabs)),
      world_(world) {}

// Defined here because the header only forward-declares Log, and destroying bareLog_ needs the
// full type.
SceneReader::~SceneReader() = default;

// CopyTree takes a log even when there is no world. The fallback is kept as a member, so the
// returned reference stays valid as long as the reader does.
Log& SceneReader::CopyLog() {
    if (world_) {
        return world_->log();
    }
    if (!bareLog_) {
        bareLog_ = std::make_unique<Log>();
    }
    return *bareLog_;
}

// A file that cannot be read or parsed has no value to point at, so the error goes to the empty
// pointer, the whole document.
bool SceneReader::Parse(json& j) {
    std::string error;
    if (!ReadJsonFile(file(), j, error)) {
        FailAt({}, error);
        return false;
    }
    if (!j.is_object()) {
        Fail("expected an object");
        return false;
    }
    return true;
}

// Roots gather in a local list and move into the scene only after references are resolved and
// nothing has failed. scene.name has no such delay: it may already be set when this returns false.
bool SceneReader::ReadScene(Scene& scene) {
    json j;
    if (!Parse(j)) {
        return false;
    }
    std::vector<std::unique_ptr<GameObject>> roots;
    bool named = false;
    for (const auto& [key, value] : j.items()) {
        Place place(*this, key);
        if (key == "name") {
            if (value.is_string() && !value.get<std::string>().empty()) {
                scene.name = value.get<std::string>();
                named = true;
            } else {
                Fail("expected the scene's name");
            }
        } else if (key == "objects") {
            if (!value.is_array()) {
                Fail("expected an array of objects");
                continue;
            }
            for (std::size_t i = 0; i < value.size(); ++i) {
                Place at(*this, i);
                if (auto object = ReadObject(value[i])) {
                    roots.push_back(std::move(object));
                }
            }
        } else {
            Fail("unknown key '" + key + "' of a scene");
        }
    }
    // The failed() test avoids a second complaint when "name" was there but unusable, or when
    // something else already went wrong.
    if (!named && !failed()) {
        Fail("a scene needs a \"name\"");
    }
    std::vector<GameObject*> rootPointers;
    for (const auto& root : roots) {
        rootPointers.push_back(root.get());
    }
    // Runs even after earlier failures, so that broken references are reported in the same load.
    ResolvePending(rootPointers, nullptr);
    if (failed()) {
        return false;
    }
    scene.roots = std::move(roots);
    return true;
}

std::unique_ptr<GameObject> SceneReader::ReadPrefab(std::string_view prefabName) {
    // Set before anything is read: ResolvePending compares it with references to recognise the
    // prefab naming itself.
    prefabName_ = std::string(prefabName);
    json j;
    if (!Parse(j)) {
        return nullptr;
    }
    std::unique_ptr<GameObject> root;
    if (const auto objects = j.find("objects"); objects != j.end()) {
        // Also accepted: the scene form with exactly one object.
        Place place(*this, "objects");
        // The j.size() test refuses any key beside "objects", which would otherwise be ignored
        // without a word.
        if (!objects->is_array() || objects->size() != 1 || j.size() != 1) {
            Fail("a prefab holds one object tree");
            return nullptr;
        }
        Place first(*this, std::size_t(0));
        root = ReadObject((*objects)[0]);
    } else {
        root = ReadObject(j);
    }
    if (!root) {
        return nullptr;
    }
    ObjectBuilder::Place(*root, nullptr, false, true);
    // The root is passed twice: as the only root to search, and as the prefab that self-references
    // and root-relative paths resolve to.
    ResolvePending({root.get()}, root.get());
    if (failed()) {
        return nullptr;
    }
    return root;
}

std::unique_ptr<GameObject> SceneReader::ReadObject(const json& j) {
    // depth_ counts the objects already open, so a root enters at 0 and the 64th level at 63. A
    // 65th finds 64 and is refused before any of it is read.
    if (depth_ >= kMaxObjectDepth) {
        Fail(TooDeepMessage());
        return nullptr;
    }
    ++depth_;
    auto object = ReadObjectMembers(j);
    --depth_;
    return object;
}

std::unique_ptr<GameObject> SceneReader::ReadObjectMembers(const json& j) {
    if (!j.is_object()) {
        Fail("expected an object");
        return nullptr;
    }
    // A "prefab" key changes the meaning of the whole object: components and children are then not
    // accepted beside it.
    if (j.contains("prefab")) {
        return ReadPrefabInstance(j);
    }
    std::string name;
    if (const auto it = j.find("name"); it != j.end() && it->is_string()) {
        name = it->get<std::string>();
    } else {
        // Reading continues with an empty name so the rest of the object is still checked; the
        // failure keeps the tree from being handed out.
        Place place(*this, "name");
        Fail("an object needs a \"name\" string");
    }
    auto object = std::make_unique<GameObject>(name, world_);
    // The json type keeps its keys sorted, so "children" is handled before "components" whatever
    // order the file uses. Array elements do keep file order.
    for (const auto& [key, value] : j.items()) {
        Place place(*this, key);
        if (key == "name" || ReadPlacement(*object, key, value)) {
            continue;
        }
        if (key == "components" || key == "children") {
            if (!value.is_array()) {
                Fail("expected an array");
                continue;
            }
            for (std::size_t i = 0; i < value.size(); ++i) {
                Place at(*this, i);
                if (key == "components") {
                    ReadComponent(*object, value[i]);
                } else if (auto child = ReadObject(value[i])) {
                    // The child's own subtree is complete by now. A child that came back null has
                    // already been reported and is left out.
                    ObjectBuilder::AddChild(*object, std::move(child));
                }
            }
            continue;
        }
        Fail("unknown key '" + key + "' of an object");
    }
    return object;
}

// Copies the prefab asset, then applies the keys beside "prefab" to the copy's root; whatever the
// file does not mention stays as the prefab has it.
std::unique_ptr<GameObject> SceneReader::ReadPrefabInstance(const json& j) {
    const json& prefab = j["prefab"];
    GameObject* asset = nullptr;
    {
        Place place(*this, "prefab");
        if (!prefab.is_string()) {
            Fail("expected a prefab name");
            return nullptr;
        }
        const std::string name = prefab.get<std::string>();
        asset = prefabs_(name);
        if (!asset) {
            Fail("no prefab '" + name + "' (see the lines above)");
            return nullptr;
        }
        // This object's level is the copy's root.
        if (depth_ - 1 + TreeHeight(*asset) > kMaxObjectDepth) {
            Fail(TooDeepMessage() + " with prefab '" + name + "'");
            return nullptr;
        }
    }
    // Scene-placed copies keep the prefab's name.
    auto copy = CopyTree(*asset, world_, CopyLog());
    for (const auto& [key, value] : j.items()) {
        if (key == "prefab") {
            continue;
        }
        Place at(*this, key);
        if (key == "name") {
            if (value.is_string()) {
                copy->SetName(value.get<std::string>());
            } else {
                Fail("expected a string");
            }
        } else if (!ReadPlacement(*copy, key, value)) {
            Fail("unknown key '" + key +
                 "' beside a prefab (only name, tag, active, position, "
                 "rotation and scale)");
        }
    }
    return copy;
}

// The result tells whether the key belongs here, not whether its value was good: a bad value still
// returns true, so the caller does not also report an unknown key.
bool SceneReader::ReadPlacement(GameObject& object, const std::string& key, const json& value) {
    Transform& t = object.transform();
    if (key == "tag") {
        std::string tag;
        FieldCodec<std::string>::Read(value, tag, *this);
        object.SetTag(std::move(tag));
    } else if (key == "active") {
        bool active = true;
        FieldCodec<bool>::Read(value, active, *this);
        ObjectBuilder::SetActiveFlag(object, active);
    } else if (key == "position") {
        // Starts from the present value, so a part the codec leaves unwritten keeps what the
        // object, or the copied prefab, already has.
        Vec3 position = t.localPosition();
        FieldCodec<Vec3>::Read(value, position, *this);
        t.SetLocalPosition(position);
    } else if (key == "rotation") {
        float degrees = t.localRotation();
        FieldCodec<float>::Read(value, degrees, *this);
        t.SetLocalRotation(degrees);
    } else if (key == "scale") {
        // [x, y] leaves z at 1.
        Vec3 scale{1, 1, 1};
        // [2, 3] becomes (2, 3, 1). Unlike position, scale starts from ones and not from the
        // copied prefab's scale.
        if (value.is_array() && value.size() == 2) {
            Vec2 xy;
            FieldCodec<Vec2>::Read(value, xy, *this);
            scale = {xy.x, xy.y, 1};
        } else {
            FieldCodec<Vec3>::Read(value, scale, *this);
        }
        t.SetLocalScale(scale);
    } else {
        return false;
    }
    return true;
}

void SceneReader::ReadComponent(GameObject& object, const json& j) {
    if (!j.is_object()) {
        Fail("expected a component object");
        return;
    }
    const auto typeField = j.find("type");
    if (typeField == j.end() || !typeField->is_string()) {
        Fail("a component needs a \"type\"");
        return;
    }
    const std::string typeName = typeField->get<std::string>();
    // Looked up before anything is created, so an unknown type adds no component.
    const ComponentType* type = registry_.Find(typeName);
    if (!type) {
        Place place(*this, "type");
        Fail("unknown component type '" + typeName + "'");
        return;
    }
    Component& component = ObjectBuilder::AddComponent(object, type->Create(), *type);
    for (const auto& [key, value] : j.items()) {
        if (key == "type") {
            continue;
        }
        Place place(*this, key);
        try {
            // The type's own fields come first: a type that reads "enabled" itself takes
            // precedence over the general flag below. An "enabled" that is not a boolean and that
            // the type does not take ends as an unknown field.
            if (type->ReadField(component, key, value, *this)) {
                continue;
            }
            if (key == "enabled" && value.is_boolean()) {
                ObjectBuilder::SetEnabledFlag(component, value.get<bool>());
                continue;
            }
            Fail("unknown field '" + key + "' of " + typeName);
        } catch (const std::exception& e) {
            // A field reader that throws is bad content all the same.
            Fail(std::string("cannot read the value: ") + e.what());
        }
    }
}

// The target may stand further on in the file, so only the request is stored. pointer_ is saved
// with it because the Place scopes that built it are closed when the reference is resolved.
void SceneReader::ResolveObject(std::string ref, std::function<void(GameObject*)> assign) {
    pending_.push_back({std::move(ref), std::move(assign), pointer_});
}

// Calls assign once for each queued reference, with nullptr after a failed lookup. An assign must
// not call ResolveObject on this reader: growing pending_ would invalidate the loop over it.
void SceneReader::ResolvePending(const std::vector<GameObject*>& roots, GameObject* prefabRoot) {
    for (Pending& p : pending_) {
        pointer_ = p.pointer;  // what assign reports, it reports at the field
        GameObject* target = nullptr;
        if (p.ref.starts_with(kPrefabPrefix)) {
            const std::string name = p.ref.substr(kPrefabPrefix.size());
            // While prefab "Door" is being read, "prefab:Door" means the tree under construction,
            // so the lookup is not asked for it. In a scene prefabRoot is null and the lookup is
            // used every time.
            target = prefabRoot && name == prefabName_ ? prefabRoot : prefabs_(name);
            if (!target) {
                Fail("no prefab '" + name + "'");
            }
        } else {
            target = FindPath(roots, p.ref, prefabRoot);
            if (!target) {
                Fail("no object '" + p.ref + "' in this file");
            }
        }
        try {
            p.assign(target);
        } catch (const std::exception& e) {
            Fail(std::string("cannot set the reference: ") + e.what());
        }
    }
    // Later failures must not be reported at the last reference's field.
    pointer_.clear();
    pending_.clear();
}

// Paths are names joined by slashes, starting at a root: "Canvas/Panel/Title" picks the root
// "Canvas" and asks it for "Panel/Title". An empty path finds nothing.
GameObject* SceneReader::FindPath(const std::vector<GameObject*>& roots, std::string_view path,
                                  GameObject* prefabRoot) const {
    if (path.empty()) {
        return nullptr;
    }
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* root : roots) {
        if (root->name() != head) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return root;
        }
        // Roots may share a name, so a miss here moves on to the next root instead of ending the
        // search.
        if (GameObject* found = root->FindChild(path.substr(slash + 1))) {
            return found;
        }
    }
    // In a prefab the path may also start below its root.
    return prefabRoot ? prefabRoot->FindChild(path) : nullptr;
}

}  // namespace engine
