/*
 * Tests build on a fixture that starts an engine from config_, registers the probe components with
 * it and lets scene JSON create them. As the engine drives those components, their overrides
 * append lines to a process-wide journal, which a test drains and compares with the order it
 * expects. The fixture clears that journal at both ends of a test, so one test's events do not
 * reach the next. Scenes are written into the fixture's own folder and loaded through the support
 * helpers, which work on the engine that is current at that moment.
 */
#pragma once
// A blank engine on a temp assets folder, with a few test components that write what happens
// to them into one journal.

#include <gtest/gtest.h>
#include <optional>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "support/FrameLoop.h"
#include "support/Objects.h"
#include "support/SceneFiles.h"
#include "support/TempFolder.h"

namespace coretest {

namespace fs = std::filesystem;

// What the probes saw, in order: "label.Event".
inline std::vector<std::string>& Journal() {
    // A static local of an inline function is one object for the whole program, so every source
    // file that includes this header appends to the same list.
    static std::vector<std::string> journal;
    return journal;
}

// The probes' methods called from code.
inline constexpr engine::MessageName<void> kPing{"Ping"};
inline constexpr engine::MessageName<int> kTake{"Take"};
inline constexpr engine::MessageName<void> kMark{"Mark"};

// Records its lifecycle and messages; label defaults to the object's name.
class Probe : public engine::Component {
public:
    // These fields are filled from scene JSON under the names given in Register; a field added
    // here stays unreachable from a scene until it is listed there too.
    std::string label;
    engine::ObjectRef other;
    engine::Ref<Probe> buddy;
    engine::Color tint;
    engine::Vec2 offset;
    engine::Vec3 spot;
    std::vector<int> numbers;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnPointerDown() override { Note("OnPointerDown"); }
    void OnPointerUp() override { Note("OnPointerUp"); }
    void OnPointerExit() override { Note("OnPointerExit"); }
    // The flag is part of the entry, so gaining and losing focus can be told apart: an object "A"
    // gives "A.Focus 1", then "A.Focus 0".
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus 1" : "Focus 0"); }
    void Ping() { Note("Ping"); }
    void Take(int n) { Note("Take " + std::to_string(n)); }
    void Mark() { Note("Mark"); }

    void Note(const std::string& event) {
        // The label is looked up at each event, so changing it midway renames later entries only.
        // With no label, Take(3) on object "A" adds "A.Take 3".
        Journal().push_back((label.empty() ? gameObject().name() : label) + "." + event);
    }
};

// A probe with per-frame work.
class Ticker : public Probe {
public:
    void Update() override { Note("Update"); }
};

// Behaviour given by the test after the scene is loaded.
class Scripted : public Probe {
public:
    // Both hooks may stay empty; they are tested before the call because calling an empty
    // std::function throws.
    std::function<void(Scripted&)> onStart;
    std::function<void(Scripted&)> onUpdate;
    void Start() override {
        // Noted before the hook runs, so whatever the hook journals comes after this object's own
        // Start entry.
        Note("Start");
        if (onStart) {
            onStart(*this);
        }
    }
    // Unlike Ticker, this adds no entry of its own; frames show in the journal only if the hook
    // notes something.
    void Update() override {
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    std::optional<double> UpdateDueIn() const override { return updateDueIn; }
    std::optional<double> updateDueIn;
    using Component::StartRoutine;
};

class CoreTest : public ::testing::Test, protected support::FrameLoop {
protected:
    CoreTest() {
        config_.assets = assets_.path();
        config_.seed = 1;
        // Must come before StartEngine, so that entries made from engine start onwards are kept.
        Journal().clear();
        StartEngine();
    }
    ~CoreTest() override {
        // The engine goes first, so that anything probes note while it is torn down is wiped by
        // the clear below.
        engine_.reset();
        Journal().clear();
    }

    void StartEngine(engine::EngineBackends backends = {}) {
        // The old engine is destroyed before the new one is built, so the two never coexist.
        // References a test took from the old engine, its world or its objects dangle after a
        // restart.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(config_, std::move(backends));
        Attach(*engine_);
        // Each engine has its own registry, so the probe types are registered again on every
        // start, before any scene that names them is loaded.
        Register(engine_->registry());
    }

    static void Register(engine::Registry& registry) {
        // A generic lambda, since each Add returns a builder for its own type. Pointers to Probe
        // members serve Ticker and Scripted as well, because both derive from it.
        const auto fields = [](auto builder) {
            builder.Field("label", &Probe::label)
                .Field("other", &Probe::other)
                .Field("buddy", &Probe::buddy)
                .Field("tint", &Probe::tint)
                .Field("offset", &Probe::offset)
                .Field("spot", &Probe::spot)
                .Field("numbers", &Probe::numbers)
                .Message(kPing, &Probe::Ping)
                .Message(kTake, &Probe::Take)
                .Message(kMark, &Probe::Mark);
        };
        fields(registry.Add<Probe>("Probe"));
        fields(registry.Add<Ticker>("Ticker"));
        fields(registry.Add<Scripted>("Scripted"));
    }

    engine::Engine& engine() { return *engine_; }
    engine::World& world() { return engine_->world(); }
    const fs::path& assets() const { return assets_.path(); }

    fs::path WriteAsset(const std::string& relative, const std::string& text) {
        return assets_.Write(relative, text);
    }

    // rosters: {"main": ["A", "B"], "classic": ["level_1"]}; scenes/<roster>/<name>.json.
    void WriteRosters(const support::Rosters& rosters) {
        // The file has to be on disk before the running engine is told to load the rosters.
        // WriteScene, by contrast, only writes.
        support::WriteRosterFile(assets_.path(), rosters);
        support::LoadRosters(*engine_);
    }
    void WriteScene(const std::string& roster, const std::string& name,
                    const nlohmann::json& objects) {
        support::WriteSceneFile(assets_.path(), roster, name, objects);
    }
    // One roster "main" holding one scene "Test" with these objects, loaded at once.
    void LoadObjects(const nlohmann::json& objects) {
        support::LoadMainScenes(*engine_, {{"Test", objects}});
    }

    // Empties the journal as it returns it, so each check sees only what happened since the
    // previous take.
    std::vector<std::string> TakeJournal() { return std::exchange(Journal(), {}); }

    std::vector<std::string> LogLines() { return engine_->log().TakeLines(); }
    std::string LogText() { return support::LogText(*engine_); }

    template <class T>
    T& Get(const std::string& path) {
        return support::Get<T>(world(), path);
    }

    engine::EngineConfig config_;

private:
    // Declared before the engine, hence destroyed after it: the folder outlives its user even if
    // the constructor throws and the destructor body never runs.
    support::TempFolder assets_;
    std::unique_ptr<engine::Engine> engine_;
};

// {"name": N, "components": [{"type": T}], ...extra}
inline nlohmann::json Obj(const std::string& name, const std::string& type = "Probe",
                          nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json o = {{"name", name}};
    // An empty type leaves out the "components" key altogether, giving an object with just a name
    // and the extras.
    if (!type.empty()) {
        o["components"] = nlohmann::json::array({{{"type", type}}});
    }
    for (auto& [key, value] : extra.items()) {
        // Extras are assigned last and replace what is there: a "components" key in extra discards
        // the list built from type instead of adding to it.
        o[key] = value;
    }
    return o;
}

}  // namespace coretest
