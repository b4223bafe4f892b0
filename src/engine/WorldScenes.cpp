// Rosters, scene loading and the prefab asset set.
#include <cctype>

#include "engine/Assets.h"
#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "engine/ObjectBuilder.h"
#include "engine/SceneReader.h"
#include "engine/Services.h"
#include "engine/WorldImpl.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Compares byte by byte. The casts matter because std::tolower is undefined for negative char
// values other than EOF.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The first match wins, so a later entry whose name differs only in case cannot be reached by
// name.
int IndexOf(const std::vector<RosterEntry>& roster, std::string_view name) {
    for (std::size_t i = 0; i < roster.size(); ++i) {
        if (EqualsIgnoreCase(roster[i].name, name)) {
            return int(i);
        }
    }
    return -1;
}

// The name becomes one path component under the prefabs folder, so separators and the dot names
// are refused.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name != "." && name != "..";
}

}  // namespace

// Parses into a local map and replaces the world's rosters only once every entry has passed, so a
// failure leaves the earlier rosters as they were. The error names the roster and, for a bad
// entry, its index.
bool World::LoadRosters(const fs::path& rosterFile, std::string& error) {
    nlohmann::json j;
    if (!ReadJsonFile(rosterFile, j, error)) {
        return false;
    }
    if (!j.is_object()) {
        error = "expected an object of rosters";
        return false;
    }
    std::map<std::string, std::vector<RosterEntry>, std::less<>> rosters;
    for (const auto& [name, list] : j.items()) {
        const std::string where = PointerSegment(name);
        if (!list.is_array()) {
            error = where + ": expected an array of scenes";
            return false;
        }
        auto& entries = rosters[name];
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& e = list[i];
            const std::string at = where + "/" + std::to_string(i);
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string() ||
                !e.contains("file") || !e["file"].is_string()) {
                error = at + ": expected {\"name\": ..., \"file\": ...}";
                return false;
            }
            entries.push_back({e["name"].get<std::string>(), e["file"].get<std::string>()});
        }
    }
    // Frees the old entry lists, so references obtained earlier from roster() end here.
    impl_->rosters = std::move(rosters);
    return true;
}

// The lookup is case-sensitive, unlike scene names. An unknown roster yields a shared empty list,
// so the returned reference is valid either way.
const std::vector<RosterEntry>& World::roster(std::string_view rosterName) const {
    static const std::vector<RosterEntry> kNone;
    const auto it = impl_->rosters.find(rosterName);
    return it == impl_->rosters.end() ? kNone : it->second;
}

// Resolves a name to a roster key in its stored spelling and an index valid in that roster. The
// outputs are written only on success.
bool World::FindScene(std::string_view name, std::string& rosterName, int& buildIndex) const {
    // A name with a slash is split at the first one and looked up only in the roster it names,
    // with no fallback to the active roster or "main".
    if (const std::size_t slash = name.find('/'); slash != std::string_view::npos) {
        const std::string_view rosterPart = name.substr(0, slash);
        for (const auto& [candidate, entries] : impl_->rosters) {
            if (EqualsIgnoreCase(candidate, rosterPart)) {
                if (const int index = IndexOf(entries, name.substr(slash + 1)); index >= 0) {
                    rosterName = candidate;
                    buildIndex = index;
                    return true;
                }
            }
        }
        return false;
    }
    // The active scene's roster first, then the main one.
    for (const std::string& candidate : {active_->roster, std::string("main")}) {
        if (const int index = IndexOf(roster(candidate), name); index >= 0) {
            rosterName = candidate;
            buildIndex = index;
            return true;
        }
    }
    return false;
}

void World::LoadScene(std::string_view name) {
    std::string rosterName;
    int index = 0;
    if (!FindScene(name, rosterName, index)) {
        log().Error("LoadScene: no scene named '" + std::string(name) + "'");
        return;
    }
    // pendingTarget drives the load and pending_ is its readable label, such as "main/Intro"; they
    // are set and cleared together. Overwriting both is what makes the last request win.
    impl_->pendingTarget = Impl::Target{rosterName, index};
    pending_ = rosterName + "/" + roster(rosterName)[std::size_t(index)].name;
}

std::unique_ptr<Scene> World::ReadSceneAhead(std::string_view name) {
    std::string rosterName;
    int index = 0;
    if (!FindScene(name, rosterName, index)) {
        log().Error("ReadSceneAhead: no scene named '" + std::string(name) + "'");
        return nullptr;
    }
    return ReadSceneFile(rosterName, index);
}

void World::LoadScene(int buildIndex) {
    const std::string rosterName = active_->roster.empty() ? "main" : active_->roster;
    const auto& entries = roster(rosterName);
    // A bad index returns before the request is touched, so an earlier pending load stays in
    // force.
    if (buildIndex < 0 || std::size_t(buildIndex) >= entries.size()) {
        log().Error("LoadScene: no scene at build index " + std::to_string(buildIndex) +
                    " of the roster '" + rosterName + "'");
        return;
    }
    impl_->pendingTarget = Impl::Target{rosterName, buildIndex};
    pending_ = rosterName + "/" + entries[std::size_t(buildIndex)].name;
}

bool World::LoadSceneNow(std::string_view rosterName, int buildIndex) {
    const auto it = impl_->rosters.find(rosterName);
    if (it == impl_->rosters.end() || buildIndex < 0 ||
        std::size_t(buildIndex) >= it->second.size()) {
        log().Error("LoadSceneNow: no scene " + std::string(rosterName) + "/" +
                    std::to_string(buildIndex));
        return false;
    }
    // Here true means the request was accepted, not that the scene was built; a failed read shows
    // up later, as the result of ApplyPendingLoad.
    if (impl_->inFrame) {
        // Objects in use by this frame's loops may not go before its end.
        log().Debug("LoadSceneNow inside a frame waits for the frame's end");
        impl_->pendingTarget = Impl::Target{it->first, buildIndex};
        pending_ = it->first + "/" + it->second[std::size_t(buildIndex)].name;
        return true;
    }
    return BuildScene(it->first, buildIndex);
}

// Returns true when nothing was pending, so false means only a failed build.
bool World::ApplyPendingLoad() {
    if (!impl_->pendingTarget) {
        return true;
    }
    // The request is copied and cleared before building, because handlers woken by the new scene
    // may call LoadScene. Clearing afterwards would lose their request.
    const Impl::Target target = *impl_->pendingTarget;
    impl_->pendingTarget.reset();
    pending_.reset();
    return BuildScene(target.roster, target.buildIndex);
}

// The index must already be in range for the roster; callers check it or get it from FindScene.
// Prefabs the scene refers to are loaded through PrefabAsset and stay cached, even when the scene
// itself is only read ahead.
std::unique_ptr<Scene> World::ReadSceneFile(const std::string& rosterName, int buildIndex) {
    Services& engine = context();
    const RosterEntry& entry = roster(rosterName)[std::size_t(buildIndex)];
    const fs::path file = engine.assets().root() / "scenes" / entry.file;
    auto scene = std::make_unique<Scene>();
    scene->roster = rosterName;
    scene->buildIndex = buildIndex;
    scene->file = file.string();
    SceneReader reader(
        file, engine.registry(), engine.assets(),
        [this](std::string_view name) { return PrefabAsset(name); }, this);
    if (!reader.ReadScene(*scene)) {
        reader.Report(engine.log());
        engine.log().Error("scene '" + entry.name + "' (" + rosterName + " " +
                           std::to_string(buildIndex) + ") was not loaded");
        return nullptr;
    }
    return scene;
}

bool World::BuildScene(const std::string& rosterName, int buildIndex) {
    Services& engine = context();
    const RosterEntry& entry = roster(rosterName)[std::size_t(buildIndex)];
    // The new scene is read in full before the old one goes: a broken file changes nothing.
    std::unique_ptr<Scene> scene = ReadSceneFile(rosterName, buildIndex);
    if (!scene) {
        return false;
    }
    // Queued destructions are finished while the old scene still stands. Only the active scene's
    // roots are then torn down, so persistent objects survive. Delayed calls are dropped after
    // that, since the check against the object table needs the old objects gone.
    DestroyPending();
    TearDownAll(active_->roots);
    impl_->scheduler.DropInvokesOfGone(impl_->objects);
    active_ = std::move(scene);
    ++scenesBuilt_;
    // All roots are placed before the first one is activated, so a handler in the first root
    // already runs with the whole scene in place.
    for (const auto& root : active_->roots) {
        ObjectBuilder::Place(*root, active_.get(), true, false);
    }
    // The per-frame lists hold raw component pointers, some into the scene just replaced, so they
    // must be rebuilt before use.
    impl_->listsDirty = true;
    // Every active object wakes and is enabled before any Start runs (next frame).
    // Said before the new scene's own handlers speak; the driver's log counts loads by it.
    engine.log().Debug("scene '" + active_->name + "' loaded from " + entry.file);
    // Indexed, with the size read again on each pass: waking handlers may create root objects, and
    // growth of the vector would invalidate iterators.
    for (std::size_t i = 0; i < active_->roots.size(); ++i) {
        ActivateTree(*active_->roots[i]);
    }
    return true;
}

GameObject* World::PrefabAsset(std::string_view name) {
    // A null entry is a prefab that failed to read; returning it here avoids a second read and a
    // second report. Names refused further down are not stored, so they are logged on each
    // request.
    if (const auto it = impl_->prefabs.find(name); it != impl_->prefabs.end()) {
        return it->second.get();
    }
    Services& engine = context();
    if (!IsPlainName(name)) {
        engine.log().Error("no prefab '" + std::string(name) + "': not a prefab name");
        return nullptr;
    }
    // If A holds B and B holds A, reading A reads B, which asks for A again. A is not cached yet
    // but is in prefabsLoading, so the recursion stops here.
    if (impl_->prefabsLoading.contains(name)) {
        engine.log().Error("prefab '" + std::string(name) + "' contains a copy of itself");
        return nullptr;
    }
    // Each prefab holding a copy of another reads it in the middle of its own read.
    if (impl_->prefabsLoading.size() >= std::size_t(SceneReader::kMaxObjectDepth)) {
        engine.log().Error("prefab '" + std::string(name) + "': prefabs nest deeper than " +
                           std::to_string(SceneReader::kMaxObjectDepth) + " levels");
        return nullptr;
    }
    const fs::path file = engine.assets().root() / "prefabs" / (std::string(name) + ".json");
    // Holds the names of the reads now in progress, so its size is the current nesting depth. The
    // name must be removed again whether or not the read succeeds.
    impl_->prefabsLoading.emplace(name);
    SceneReader reader(
        file, engine.registry(), engine.assets(),
        [this](std::string_view other) { return PrefabAsset(other); }, this);
    std::unique_ptr<GameObject> root = reader.ReadPrefab(name);
    impl_->prefabsLoading.erase(impl_->prefabsLoading.find(name));
    if (!root) {
        reader.Report(engine.log());
    }
    // Taken before the move; the map then owns the object, which stays at the same address until
    // Shutdown clears the map.
    GameObject* asset = root.get();
    impl_->prefabs.emplace(std::string(name), std::move(root));
    return asset;
}

// Objects go before the things they may still use: teardown runs their handlers, so the scheduler,
// the prefabs and the queues are emptied only afterwards. This also discards whatever those
// handlers queued for start or destruction.
void World::Shutdown() {
    impl_->pendingTarget.reset();
    pending_.reset();
    TearDownAll(active_->roots);
    TearDownAll(persistent_);
    impl_->scheduler.Clear();
    impl_->prefabs.clear();
    impl_->pendingStarts.clear();
    impl_->pendingDestroy.clear();
    impl_->listsDirty = true;
}

}  // namespace engine
