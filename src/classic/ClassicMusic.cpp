#include "classic/ClassicMusic.h"

#include "engine/Services.h"
#include "engine/World.h"

namespace classic {
namespace {

constexpr const char* kDeviceRoster = "classic";

}  // namespace

bool ClassicMusic::SurvivorExists() const {
    const engine::Scene* here = &engine().world().activeScene();
    bool found = false;
    engine().world().ForEachObject([&](engine::GameObject& object) {
        if (&object != &gameObject() && object.name() == gameObject().name() &&
            object.scene() != here && object.GetComponent<ClassicMusic>()) {
            found = true;
        }
    });
    return found;
}

void ClassicMusic::Awake() {
    if (SurvivorExists()) {
        // Off at once, so that lookups by name in this scene's start-up find the survivor.
        duplicate_ = true;
        gameObject().SetActive(false);
        engine().world().Destroy(gameObject());
    }
}

void ClassicMusic::Start() {
    // Not in Awake: the scene's roots are still being woken then.
    if (!duplicate_ && !gameObject().parent()) {
        engine().world().DontDestroyOnLoad(gameObject());
    }
}

void ClassicMusic::Update() {
    if (engine().world().activeScene().roster != kDeviceRoster) {
        engine().world().Destroy(gameObject());
    }
}

}  // namespace classic
