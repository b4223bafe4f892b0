#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace engine {

class Camera;
class Component;
class Log;
class Services;

// One entry of a roster: scene name and the file that holds it (relative to assets/scenes).
struct RosterEntry {
    std::string name;
    std::string file;
};

// Owns every scene object (the active scene, the persistent set and the prefab assets), the
// object table behind weak handles, the lifecycle, the routines and delayed calls, and scene
// loading. Loads are requests carried out at the end of the frame; the last request wins.
class World {
public:
    // `services`: of the engine that owns this world, which outlives it; nullptr for a world on
    // its own (tests), which keeps its own log.
    explicit World(Services* services = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Services* services() const { return services_; }
    WorldKey key() const { return key_; }  // what references to its objects carry
    Log& log() const;                      // the owning engine's

    // ---- rosters and scene loading ----
    // assets/scenes/roster.json: {"main": [{"name":..., "file":...}], "classic": [...]}
    bool LoadRosters(const std::filesystem::path& rosterFile, std::string& error);
    const std::vector<RosterEntry>& roster(std::string_view rosterName) const;
    // By name: the active roster first, then "main"; letter case ignored; "classic/NAME"
    // names another roster. Unknown names log an error and change nothing.
    void LoadScene(std::string_view name);
    // Inside the active scene's roster.
    void LoadScene(int buildIndex);
    // Loads at once (start-up, tests); false with the reason logged when it fails.
    bool LoadSceneNow(std::string_view rosterName, int buildIndex);
    bool hasPendingLoad() const { return pending_.has_value(); }
    // Carries out the pending request; returns false when the scene could not be built.
    bool ApplyPendingLoad();
    const Scene& activeScene() const { return *active_; }
    // How many scenes have been built: a reload of the same scene counts too.
    long scenesBuilt() const { return scenesBuilt_; }
    // Reads a scene by name (as LoadScene takes it) without placing it: nothing in it wakes.
    // For looking ahead at what a scene will need; nullptr, logged, when it cannot be read.
    std::unique_ptr<Scene> ReadSceneAhead(std::string_view name);

    // ---- objects ----
    GameObject* Get(ObjectId id) const;
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Deep copy (named template + "(Clone)", same own active flag, references inside remapped).
    // Goes to the root of the active scene unless a parent is given.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Vec3 position, float rotation);
    void Destroy(GameObject& object);            // at the end of the frame
    void DontDestroyOnLoad(GameObject& object);  // moves a root object to the persistent set

    // First object active in hierarchy with that name / tag, over the scene then persistent.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    // Active and inactive objects; "A/B" is a child path. Active ones first. For the driver.
    GameObject* FindAny(std::string_view path) const;
    template <class T>
    T* FindObjectOfType() const;  // first active, enabled component of type T
    // The camera last enabled, until it is disabled (Camera sets it); nullptr when none is.
    Camera* mainCamera() const { return mainCamera_; }
    void SetMainCamera(Camera* camera) { mainCamera_ = camera; }
    // Every object of the scene and the persistent set, depth-first in hierarchy order.
    template <class F>
    void ForEachObject(F&& f) const;
    // The same order over the objects active in the hierarchy only: inactive subtrees are
    // skipped whole. Cheaper than asking each object, as lookups made every frame do.
    template <class F>
    void ForEachActiveObject(F&& f) const;

    // The asset template of prefabs/NAME.json, loaded once (Assets::Prefab comes here);
    // nullptr, after logging why, when it cannot be read.
    GameObject* PrefabAsset(std::string_view name);

    // ---- frame steps, called by Engine::Frame in order ----
    // Between the two the frame's own steps run: a LoadSceneNow then waits for the frame's end
    // rather than take objects away under them.
    void BeginFrameSteps();
    void EndFrameSteps();
    void RunPendingStarts();
    void RunUpdates();
    void RunDueInvokes(float gameTime);
    void ResumeRoutines(float gameTime, float realTime);
    void AdvancePlayers(float gameDelta);  // Animation and Armature components
    void DestroyPending();
    void NotifyFocus(bool focused);  // OnApplicationFocus on every active component
    // Real seconds until something is due: a routine or delayed call, or an Update that said
    // when it next changes anything (Component::UpdateDueIn). An Update that said nothing, or
    // an animation playing, may change on any frame: then no longer than `undeclared`.
    double SecondsToNextWake(double undeclared) const;
    void Shutdown();  // engine teardown: OnDisable/OnDestroy everywhere, then everything goes

    // ---- used by GameObject/Component ----
    void StartRoutine(Component& owner, Routine routine);
    void StopRoutines(const Component& owner);
    void Invoke(Component& owner, std::string_view method, float delaySeconds);
    void CancelInvoke(const Component& owner, std::string_view method);  // "" = all
    void OnActivated(GameObject& object);    // object became active in hierarchy
    void OnDeactivated(GameObject& object);  // object stopped being active in hierarchy
    void OnComponentAdded(Component& component);
    void OnComponentEnabled(Component& component);  // enabled flag changed

private:
    struct Impl;
    Services* services_;
    WorldKey key_;
    Camera* mainCamera_ = nullptr;         // not owned: cleared by the camera's OnDisable
    mutable std::unique_ptr<Log> ownLog_;  // a world on its own: made when first written
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<Scene> active_;
    std::optional<std::string> pending_;
    long scenesBuilt_ = 0;
    std::vector<std::unique_ptr<GameObject>> persistent_;
    // Iteration helpers for the templates below.
    void ForEachRoot(const std::function<void(GameObject&)>& f) const;
    friend class GameObject;
    ObjectTable& objects();
    Services& context() const;  // the owning engine's; asserts there is one
    std::unique_ptr<GameObject> Detach(GameObject& object);
    void AttachRoot(std::unique_ptr<GameObject> object, bool persistent);
    GameObject& Copy(const GameObject& original, GameObject* parent, const Vec3* position,
                     const float* rotation);
    bool BuildScene(const std::string& roster, int buildIndex);
    bool FindScene(std::string_view name, std::string& roster, int& buildIndex) const;
    std::unique_ptr<Scene> ReadSceneFile(const std::string& roster, int buildIndex);
    void TearDown(GameObject& object);
    void TearDownAll(std::vector<std::unique_ptr<GameObject>>& roots);
    void ActivateTree(GameObject& object);
    void ActivateComponent(Component& component);
    void DeactivateTree(GameObject& object);
    void RebuildFrameLists();
};

namespace detail {
template <class F>
void Walk(GameObject& o, F& f) {
    f(o);
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        Walk(o.child(i), f);
    }
}

// Depth-first over the active part of a tree until f returns true; whether it did.
template <class F>
bool WalkActiveUntil(GameObject& o, F& f) {
    if (!o.activeSelf()) {
        return false;
    }
    if (f(o)) {
        return true;
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        if (WalkActiveUntil(o.child(i), f)) {
            return true;
        }
    }
    return false;
}
}  // namespace detail

template <class F>
void World::ForEachObject(F&& f) const {
    ForEachRoot([&f](GameObject& root) { detail::Walk(root, f); });
}

template <class F>
void World::ForEachActiveObject(F&& f) const {
    auto all = [&f](GameObject& o) {
        f(o);
        return false;
    };
    ForEachRoot([&all](GameObject& root) { detail::WalkActiveUntil(root, all); });
}

template <class T>
T* World::FindObjectOfType() const {
    T* found = nullptr;
    auto match = [&found](GameObject& o) {
        if (T* c = o.GetComponent<T>(); c && c->enabled()) {
            found = c;
        }
        return found != nullptr;
    };
    ForEachRoot([&](GameObject& root) {
        if (!found) {
            detail::WalkActiveUntil(root, match);
        }
    });
    return found;
}

}  // namespace engine
