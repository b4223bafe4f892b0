/*
 * Takes a freshly built engine to its first loaded scene. Component types are registered before
 * anything can load, the start hook runs before the rosters are read, and the scene is then looked
 * up in those rosters, so the order is fixed. Reading, lookup and load can each fail: one line
 * goes to `err` and false comes back.
 */
#include "app/GameStart.h"

#include "app/CommandLine.h"
#include "app/GameComponents.h"
#include "app/GameHooks.h"
#include "app/StartScene.h"
#include "engine/Engine.h"

namespace app {

bool StartGame(engine::Engine& engine, const Options& options, GameHooks& hooks,
               std::ostream& err) {
    RegisterGameComponents(engine.registry());
    InstallGameHooks(hooks);
    OnGameStart(engine);

    const auto rosterFile = engine.config().assets / "scenes" / "roster.json";
    std::string error;
    if (!engine.world().LoadRosters(rosterFile, error)) {
        err << "eggchute: " << rosterFile.string() << ": " << error << '\n';
        return false;
    }
    const auto start = FindStartScene(engine.world(), options.scene);
    if (!start) {
        err << "eggchute: no scene '" << options.scene << "' in the rosters\n";
        return false;
    }
    if (!engine.world().LoadSceneNow(start->roster, start->buildIndex)) {
        err << "eggchute: the start scene " << start->roster << "/" << start->buildIndex
            << " does not load (see the lines above)\n";
        return false;
    }
    return true;
}

}  // namespace app
