#include "bot/Autoplayer.h"

#include "classic/ClassicWolf.h"
#include "engine/Engine.h"
#include "engine/ScreenPlacement.h"
#include "field/MainScript.h"

namespace bot {
namespace {

// A scene's players are looked for this often while none is attached (menus, the splash).
constexpr int kSearchEveryFrames = 15;
// After pressing a panel button, give the panel this long to go before pressing again.
constexpr int kPanelRetryFrames = 30;
constexpr std::size_t kMostItems = 512;

}  // namespace

Autoplayer::Autoplayer() {
    items_.reserve(kMostItems);
}

void Autoplayer::SetOn(bool on) {
    on_ = on;
    panelWait_ = searchWait_ = 0;
}

void Autoplayer::Attach(engine::Engine& engine) {
    if (field_ || wolf_) {
        return;
    }
    if (searchWait_ > 0) {
        --searchWait_;
        return;
    }
    searchWait_ = kSearchEveryFrames;
    windows_.Clear();
    zones_ = {};
    field_ = engine.world().FindObjectOfType<field::MainScript>();
    if (!field_) {
        wolf_ = engine.world().FindObjectOfType<classic::ClassicWolf>();
    }
}

void Autoplayer::Feed(engine::Engine& engine, engine::InputEvents& events) {
    if (!on_ || engine.movie().isPlaying()) {
        return;
    }
    if (panelWait_ > 0) {
        --panelWait_;
    }
    Attach(engine);
    std::optional<engine::Vec2> tap;
    if (field::MainScript* field = field_.get()) {
        tap = PlayField(engine, *field);
    } else if (classic::ClassicWolf* wolf = wolf_.get()) {
        tap = PlayClassic(engine, *wolf);
    }
    if (!tap) {
        return;
    }
    // A quick tap: down and up within the frame, as a finger's touch that short reports it.
    events.pointerMoved = events.pointerMoved || !(events.pointer == *tap);
    events.pointer = *tap;
    events.pointerDown = true;
    events.pointerUp = true;
    events.pointerHeld = false;
}

std::optional<engine::Vec2> Autoplayer::PanelTap(engine::Engine& engine,
                                                 const engine::GameObject* button) {
    if (!button || panelWait_ > 0 || !button->activeInHierarchy()) {
        return std::nullopt;
    }
    panelWait_ = kPanelRetryFrames;
    return engine::ScreenCentre(engine, *button);
}

}  // namespace bot
