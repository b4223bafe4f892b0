// The world's objects: creation, copies, destruction, persistence and lookup.
#include "engine/World.h"

#include <cassert>

#include "engine/Log.h"
#include "engine/ObjectBuilder.h"
#include "engine/ObjectCopy.h"
#include "engine/Services.h"
#include "engine/WorldImpl.h"

namespace engine {

namespace {

// Moves the owner out before erasing, so the erase drops only an emptied slot and the object lives
// on in the returned pointer. The others keep their order; nullptr means the object was not in
// this list.
std::unique_ptr<GameObject> TakeFrom(std::vector<std::unique_ptr<GameObject>>& list,
                                     const GameObject& object) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &object) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            list.erase(it);
            return owned;
        }
    }
    return nullptr;
}

}  // namespace

World::World(Services* services)
    : services_(services),
      key_(RegisterWorld(*this)),
      impl_(std::make_unique<Impl>()),
      active_(std::make_unique<Scene>()) {
    // An empty scene stands here until one is loaded, so roots can be attached to a new world
    // straight away.
    active_->roster = "main";
}

World::~World() {
    // Without lifecycle: Engine runs Shutdown first. Objects go before the table they use.
    persistent_.clear();
    active_.reset();
    impl_->prefabs.clear();
    // Released last: the key is what references to the objects carry, so it outlasts the objects
    // cleared above.
    ReleaseWorld(key_);
}

ObjectTable& World::objects() {
    return impl_->objects;
}

Services& World::context() const {
    assert(services_ && "a world without an engine");
    return *services_;
}

Log& World::log() const {
    if (services_) {
        return services_->log();
    }
    if (!ownLog_) {
        // Made on first use even though the method is const, which is why the member is mutable.
        ownLog_ = std::make_unique<Log>();
    }
    return *ownLog_;
}

void World::BeginFrameSteps() {
    impl_->inFrame = true;
}

void World::EndFrameSteps() {
    impl_->inFrame = false;
}

GameObject* World::Get(ObjectId id) const {
    return impl_->objects.Get(id);
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(std::move(name), this);
    // Taken before the owner is moved away; the object itself stays where it is on the heap, so
    // the reference holds.
    GameObject& object = *owned;
    if (parent) {
        ObjectBuilder::AddChild(*parent, std::move(owned));
        // The child takes over its parent's scene and flags, so one created under a prefab asset
        // becomes part of that asset.
        ObjectBuilder::Place(object, parent->scene_, parent->inWorld_, parent->prefabAsset_);
    } else {
        AttachRoot(std::move(owned), false);
    }
    impl_->listsDirty = true;
    // Comes last, so the object is already linked and placed when its tree is activated.
    ActivateTree(object);
    return object;
}

GameObject& World::Instantiate(const GameObject& original, GameObject* parent) {
    return Copy(original, parent, nullptr, nullptr);
}

GameObject& World::Instantiate(const GameObject& original, Vec3 position, float rotation) {
    return Copy(original, nullptr, &position, &rotation);
}

// Shared by both Instantiate forms. A null position or rotation leaves the placement taken from
// the original; given ones are world values and go through the world setters.
GameObject& World::Copy(const GameObject& original, GameObject* parent, const Vec3* position,
                        const float* rotation) {
    std::unique_ptr<GameObject> owned = CopyTree(original, this, log());
    GameObject& copy = *owned;
    copy.name_ += "(Clone)";
    if (parent) {
        // Under a parent the copy keeps the original's local placement.
        ObjectBuilder::AddChild(*parent, std::move(owned));
        ObjectBuilder::Place(copy, parent->scene_, parent->inWorld_, parent->prefabAsset_);
    } else {
        // At the root it stands where the original stands in the world.
        const Transform& from = original.transform();
        // Without a parent, local and world values are the same, so the original's world values
        // are stored as local ones. An original at local x 2 under a plain parent at x 5 gives a
        // copy at x 7.
        copy.transform_.SetLocalPosition(from.position());
        copy.transform_.SetLocalRotation(from.rotation());
        copy.transform_.SetLocalScale(from.lossyScale());
        AttachRoot(std::move(owned), false);
    }
    // Placed before Awake, as the caller asked.
    if (position) {
        copy.transform_.SetPosition(*position);
    }
    if (rotation) {
        copy.transform_.SetRotation(*rotation);
    }
    impl_->listsDirty = true;
    ActivateTree(copy);
    return copy;
}

// Only marks and queues: the object and its children stay in place until DestroyPending runs.
void World::Destroy(GameObject& object) {
    if (object.prefabAsset_) {
        log().Error("Destroy: '" + object.name_ + "' is a prefab asset and is not destroyed");
        return;
    }
    // Covers repeated calls as well as a child already marked through its parent, so neither is
    // queued again.
    if (object.destroyRequested_) {
        return;
    }
    // The whole subtree is marked, not just the top, so that a later Destroy on a descendant is
    // ignored. The lambda takes itself as an argument in order to recurse.
    const auto mark = [](const auto& self, GameObject& o) -> void {
        o.destroyRequested_ = true;
        for (auto& child : o.children_) {
            self(self, *child);
        }
    };
    mark(mark, object);
    // The queue keeps a reference that can come back null rather than a raw pointer, since the
    // object may be gone before its turn.
    impl_->pendingDestroy.push_back(object.ref());
}

void World::DestroyPending() {
    for (int round = 0; round < 8 && !impl_->pendingDestroy.empty(); ++round) {
        // Destroy calls made during teardown land in the other list, so the batch being walked
        // does not change; the next round takes them. After eight rounds the rest waits for the
        // next call, so objects that keep destroying others cannot hold up the frame forever.
        std::swap(impl_->pendingDestroy, impl_->destroyBatch);
        for (const ObjectRef& ref : impl_->destroyBatch) {
            // If a child is queued first and its parent afterwards, both are in the batch: the
            // child is passed over here and goes when the parent does.
            GameObject* object = ref.get();
            // An object whose parent also goes is destroyed with the parent.
            if (!object || (object->parent_ && object->parent_->destroyRequested_)) {
                continue;
            }
            // Teardown runs while the object is still linked into its tree; detaching first would
            // end it before that.
            TearDown(*object);
            impl_->listsDirty = true;
            Detach(*object);  // the returned owner ends the object here
        }
        impl_->destroyBatch.clear();
    }
}

void World::DontDestroyOnLoad(GameObject& object) {
    if (object.prefabAsset_ || !object.inWorld_) {
        log().Error("DontDestroyOnLoad: '" + object.name_ + "' is not an object of the scene");
        return;
    }
    if (object.parent_) {
        // Only whole trees survive: the object leaves its parent, as it stands in the world.
        log().Debug("DontDestroyOnLoad: '" + object.name_ + "' moves to the root");
        object.SetParent(nullptr, true);
        // Still having a parent means the move to the root did not happen, so the object is left
        // where it is.
        if (object.parent_) {
            return;
        }
    }
    // Already persistent: taking it out and attaching it again would only move it to the end of
    // the list.
    if (object.scene_ == &impl_->persistentScene) {
        return;
    }
    if (std::unique_ptr<GameObject> owned = Detach(object)) {
        AttachRoot(std::move(owned), true);
    }
}

// Unlinks the object and hands its ownership to the caller; dropping the result destroys it. The
// object's scene and flags are not touched, so a caller that keeps it must place it again, as
// AttachRoot does.
std::unique_ptr<GameObject> World::Detach(GameObject& object) {
    if (GameObject* parent = object.parent_) {
        std::unique_ptr<GameObject> owned = TakeFrom(parent->children_, object);
        if (owned) {
            object.parent_ = nullptr;
        }
        impl_->listsDirty = true;
        return owned;
    }
    impl_->listsDirty = true;
    // A root does not say which list owns it, so the active scene is tried first and then the
    // persistent set.
    if (auto owned = TakeFrom(active_->roots, object)) {
        return owned;
    }
    return TakeFrom(persistent_, object);
}

void World::AttachRoot(std::unique_ptr<GameObject> object, bool persistent) {
    // Taken before the move into the list, because the object is still needed for Place
    // afterwards.
    GameObject& root = *object;
    root.parent_ = nullptr;
    if (persistent) {
        persistent_.push_back(std::move(object));
        ObjectBuilder::Place(root, &impl_->persistentScene, true, false);
    } else {
        active_->roots.push_back(std::move(object));
        ObjectBuilder::Place(root, active_.get(), true, false);
    }
    impl_->listsDirty = true;
}

void World::ForEachRoot(const std::function<void(GameObject&)>& f) const {
    // By index: f may create objects.
    for (std::size_t i = 0; i < active_->roots.size(); ++i) {
        // The size is read anew on each pass, so roots that f appends are visited too. f receives
        // the object on the heap, which stays put when the vector grows.
        f(*active_->roots[i]);
    }
    for (std::size_t i = 0; i < persistent_.size(); ++i) {
        f(*persistent_[i]);
    }
}

namespace {

// Depth-first over the active part of the trees, stopping at the first match: lookups by name
// may run every frame, and inactive subtrees cannot hold a match.
template <class Match>
GameObject* FirstActive(const std::vector<std::unique_ptr<GameObject>>& roots, Match& match) {
    for (const auto& root : roots) {
        // Checking the object's own flag is enough, because the walk only gets here through active
        // parents.
        if (!root->activeSelf()) {
            continue;
        }
        // A parent is tested before its children, and a root's whole subtree before the next root.
        if (match(*root)) {
            return root.get();
        }
        const auto walk = [&match](const auto& self, GameObject& o) -> GameObject* {
            for (std::size_t i = 0; i < o.childCount(); ++i) {
                GameObject& child = o.child(i);
                if (!child.activeSelf()) {
                    continue;
                }
                if (match(child)) {
                    return &child;
                }
                if (GameObject* found = self(self, child)) {
                    return found;
                }
            }
            return nullptr;
        };
        if (GameObject* found = walk(walk, *root)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

GameObject* World::Find(std::string_view name) const {
    auto match = [name](const GameObject& o) { return o.name() == name; };
    GameObject* found = FirstActive(active_->roots, match);
    return found ? found : FirstActive(persistent_, match);
}

GameObject* World::FindWithTag(std::string_view tag) const {
    auto match = [tag](const GameObject& o) { return o.tag() == tag; };
    GameObject* found = FirstActive(active_->roots, match);
    return found ? found : FirstActive(persistent_, match);
}

GameObject* World::FindAny(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // "A/B/C" splits into "A" and "B/C", and the remainder goes to FindChild in one piece. Without
    // a slash the head is the whole path.
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    GameObject* active = nullptr;
    GameObject* inactive = nullptr;
    ForEachObject([&](GameObject& o) {
        // ForEachObject cannot be stopped early, so once an active match is found the remaining
        // visits return at once.
        if (active || o.name() != head) {
            return;
        }
        // An empty remainder means the object itself, so "A/" finds the same as "A".
        GameObject* target = rest.empty() ? &o : o.FindChild(rest);
        if (!target) {
            return;
        }
        // The target's state decides, not the head's: an inactive "B" under an active "A" is kept
        // only as the fallback, and the search goes on for an active one.
        if (target->activeInHierarchy()) {
            active = target;
        } else if (!inactive) {
            inactive = target;
        }
    });
    return active ? active : inactive;
}

}  // namespace engine
