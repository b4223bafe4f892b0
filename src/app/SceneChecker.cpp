/*
 * Checks the game's content by loading it through a real engine with null render and audio
 * backends. Run sets up the engine as for play, loads each scene of the two rosters, then asks the
 * engine's assets for each JSON file in four folders. Faults go through Problem, which prints the
 * file and counts, so one reported fault does not stop the rest and the count becomes the result.
 */
#include "app/SceneChecker.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "app/RequiredObjects.h"
#include "engine/Backends.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Render.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> JsonFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A missing folder gives an empty list, not a problem.
    if (!fs::is_directory(folder, ec)) {
        return files;
    }
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting keeps reports in the same order from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

bool ReadJson(const fs::path& file, nlohmann::json& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Parsing without exceptions yields a discarded value on bad syntax; the last argument lets
    // the files contain comments.
    out = nlohmann::json::parse(text.str(), nullptr, false, true);
    if (out.is_discarded()) {
        error = "is not valid JSON";
        return false;
    }
    return true;
}

bool IsPlaceholder(const nlohmann::json& scene) {
    // The shape is tested before each access, since a const json must not be indexed by a missing
    // key and `value` throws on a non-object.
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        return false;
    }
    for (const auto& object : scene["objects"]) {
        if (object.is_object() && object.value("tag", "") == kPlaceholderTag) {
            return true;
        }
    }
    return false;
}

// Holds the counters of one run and a borrowed pointer to the engine that lives on Run's stack, so
// CheckScene and the button checks work only while Run is loading scenes.
class Checker {
public:
    Checker(const fs::path& assets, std::ostream& out, std::ostream& err)
        : assets_(assets), out_(out), err_(err) {}

    int Run() {
        engine::EngineConfig config;
        config.assets = assets_;
        config.width = 1920;
        config.height = 1080;
        config.seed = 1;
        config.language = "English";
        engine::EngineBackends backends;
        backends.render = engine::MakeNullRenderBackend(config.width, config.height);
        backends.audio = engine::MakeNullAudioBackend();
        engine::Engine engine(config, std::move(backends));
        // Same order as a game start: component types before any scene, then the static services.
        // The components named in scene files have to be registered by the time those files load.
        RegisterGameComponents(engine.registry());
        OnGameStart(engine);
        engine_ = &engine;

        const fs::path rosterFile = assets_ / "scenes" / "roster.json";
        std::string error;
        if (!engine.world().LoadRosters(rosterFile, error)) {
            // Without rosters there are no scenes to visit, but the asset folders below are still
            // checked.
            Problem(rosterFile, error);
        } else {
            for (const char* roster : {"main", "classic"}) {
                const auto& entries = engine.world().roster(roster);
                if (entries.empty()) {
                    Problem(rosterFile, std::string("the roster '") + roster + "' is empty");
                }
                for (std::size_t i = 0; i < entries.size(); ++i) {
                    CheckScene(roster, int(i), entries[i]);
                }
            }
        }
        CheckAssets("prefabs", [&](const std::string& name) {
            return engine.assets().Prefab(name) != nullptr;
        });
        CheckAssets("clips",
                    [&](const std::string& name) { return engine.assets().Clip(name) != nullptr; });
        CheckAssets("armatures", [&](const std::string& name) {
            return engine.assets().Armature(name) != nullptr;
        });
        CheckAssets("materials", [&](const std::string& name) {
            return engine.assets().SharedMaterial(name) != nullptr;
        });
        engine_ = nullptr;

        out_ << "checked " << scenes_ << " scenes (" << placeholders_ << " placeholders), "
             << files_ << " content files: " << problems_
             << (problems_ == 1 ? " problem" : " problems") << '\n';
        return problems_;
    }

private:
    void Problem(const fs::path& file, const std::string& what) {
        err_ << file.string() << ": " << what << '\n';
        ++problems_;
    }

    void CheckScene(const std::string& roster, int index, const engine::RosterEntry& entry) {
        ++scenes_;
        const fs::path file = assets_ / "scenes" / entry.file;
        nlohmann::json raw;
        std::string error;
        if (!ReadJson(file, raw, error)) {
            Problem(file, "scene '" + entry.name + "' " + error);
            return;
        }
        // A non-object is caught first because `value` would throw on it. After a wrong name the
        // check still goes on to the load, so one file can add several problems.
        if (!raw.is_object() || raw.value("name", "") != entry.name) {
            Problem(file, "the file's \"name\" must be '" + entry.name + "', as in the roster");
        }
        const bool placeholder = IsPlaceholder(raw);
        placeholders_ += placeholder ? 1 : 0;

        // The engine has already named the file and field of each fault on stderr.
        if (!engine_->world().LoadSceneNow(roster, index)) {
            Problem(file, "scene '" + entry.name + "' does not load");
            return;
        }
        // Needs the scene just loaded, as it walks the active scene. Placeholders get this check
        // too; only the required names are skipped for them.
        CheckButtonBindings(file);
        if (placeholder) {
            return;
        }
        for (std::string_view name : RequiredObjects(roster, entry.name)) {
            // FindAny also returns inactive objects, so panels hidden at the start count as
            // present.
            if (!engine_->world().FindAny(name)) {
                Problem(file,
                        "no object named '" + std::string(name) + "' (the test scripts use it)");
            }
        }
    }

    // A button names its method in the scene's data; the name must be one its target's
    // component registers, or the press only logs. A button that names nothing is unbound.
    void CheckButtonBindings(const fs::path& file) {
        for (const auto& root : engine_->world().activeScene().roots) {
            for (const engine::UIButton* button :
                 root->GetComponentsInChildren<engine::UIButton>(true)) {
                CheckButtonBinding(file, *button);
            }
        }
    }

    void CheckButtonBinding(const fs::path& file, const engine::UIButton& button) {
        // Only a button with both names empty is unbound; one with a single name goes through the
        // checks below.
        if (button.component.empty() && button.method.empty()) {
            return;
        }
        const std::string what = "button '" + button.gameObject().name() + "' calls " +
                                 button.component + "." + button.method;
        const engine::GameObject* target = button.target.get();
        const engine::Component* receiver =
            target ? target->GetComponentByTypeName(button.component) : nullptr;
        // The links are tested in order, target, component, method, so a broken button gives one
        // problem, for the first link that fails. `receiver` is null whenever the target is.
        if (!target) {
            Problem(file, what + " but has no target");
        } else if (!receiver) {
            Problem(file,
                    what + " but its target '" + target->name() + "' has no " + button.component);
        } else if (!receiver->type().FindMethod(button.method)) {
            Problem(file, what + ", which " + button.component + " does not register");
        }
    }

    template <class Load>
    void CheckAssets(const std::string& folder, Load load) {
        for (const fs::path& file : JsonFiles(assets_ / folder)) {
            ++files_;
            // Assets are asked for by file name without its extension, as `Egg` for
            // prefabs/Egg.json; the caller's lambda turns a null asset into false.
            if (!load(file.stem().string())) {
                Problem(file, "does not load");
            }
        }
    }

    fs::path assets_;
    std::ostream& out_;
    std::ostream& err_;
    engine::Engine* engine_ = nullptr;
    int problems_ = 0;
    int scenes_ = 0;
    int placeholders_ = 0;
    int files_ = 0;
};

}  // namespace

int CheckScenes(const fs::path& assets, std::ostream& out, std::ostream& err) {
    return Checker(assets, out, err).Run();
}

}  // namespace app
