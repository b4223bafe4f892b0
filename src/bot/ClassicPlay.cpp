// The autoplayer in the device game: the start panel, and the wolf turned by the device's
// controls towards what steps onto the basket next.
#include <algorithm>

#include "bot/Autoplayer.h"
#include "classic/ClassicBomb.h"
#include "classic/ClassicEgg.h"
#include "classic/ClassicWolf.h"
#include "classic/ClueBonusEgg.h"
#include "classic/HealthBonusEgg.h"
#include "engine/Engine.h"
#include "engine/ScreenPlacement.h"
#include "field/Chutes.h"

namespace bot {
namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
// The launcher holds the game at this time scale or below (the start panel, a pause).
constexpr float kHeldTimeScale = 0.1f;
// Contact is judged by the physics step, a frame after the basket moves; a frame either side
// covers the rounding of the predicted frames.
constexpr int kContactMargin = 1;

// The kind of a launched item whose roll `player` plays, or none for anything else.
std::optional<ItemKind> ClassicKind(const engine::GameObject& object) {
    if (object.GetComponent<classic::ClassicEgg>()) {
        return ItemKind::Egg;
    }
    if (object.GetComponent<classic::ClassicBomb>()) {
        return ItemKind::Hazard;
    }
    if (object.GetComponent<classic::HealthBonusEgg>()) {
        return ItemKind::Heart;
    }
    if (object.GetComponent<classic::ClueBonusEgg>()) {
        return ItemKind::Glue;
    }
    return std::nullopt;
}

}  // namespace

std::optional<engine::Vec2> Autoplayer::PlayClassic(engine::Engine& engine,
                                                    classic::ClassicWolf& wolf) {
    engine::Time& clock = engine.time();
    if (clock.timeScale() <= kHeldTimeScale) {
        // The start panel holds the game until its OK is pressed; a pause is left alone.
        if (panelWait_ == 0) {
            if (engine::GameObject* ok = engine.world().Find("OK")) {
                return PanelTap(engine, ok);
            }
        }
        return std::nullopt;
    }
    if (wolf.backdrop && wolf.backdrop->activeSelf()) {
        return std::nullopt;  // a question is up
    }
    const float frame = clock.unscaledDeltaTime() > 0 ? clock.unscaledDeltaTime() : kHeadlessFrame;
    const float perFrame = clock.timeScale() * frame;

    items_.clear();
    engine.world().ForEachObject([&](engine::GameObject& object) {
        // Items roll on their own object, or (hazards) on the first child of their root.
        if (items_.size() == items_.capacity() || !object.activeInHierarchy()) {
            return;
        }
        const engine::GameObject* parent = object.parent();
        if (parent && !(parent->parent() == nullptr && parent->tag() == "Anti")) {
            return;
        }
        auto* player = object.GetComponent<engine::Animation>();
        if (!player || !player->isPlaying() || !player->clip) {
            return;
        }
        const std::optional<ItemKind> kind = ClassicKind(object);
        const std::optional<int> chute = field::ChuteIndex(player->clip->name);
        if (!kind || !chute) {
            return;
        }
        // A reused item may still play its old roll for a frame; the named one starts next.
        const bool restarting = player->playingClip() != player->clip.get();
        const float seen = (restarting ? 0.0f : player->playTime()) + perFrame;
        const RollWindow& w = windows_.Get(*player->clip, ClassicRollWindow);
        if (seen >= w.catchEnd) {
            return;
        }
        PlannedItem item;
        item.chute = *chute;
        item.kind = *kind;
        item.first = FramesUntil(seen, w.catchStart, perFrame);
        item.last = std::max(item.first, FramesUntil(seen, w.catchEnd, perFrame) - 1);
        if (item.kind == ItemKind::Hazard) {
            item.first = std::max(0, item.first - kContactMargin);
            item.last += kContactMargin;
        }
        items_.push_back(item);
    });
    const int current = wolf.pose();
    const int target = ChooseChute(items_, current);
    if (target == kNoChute || target == current || std::size_t(target) >= wolf.controls.size() ||
        !wolf.controls[std::size_t(target)]) {
        return std::nullopt;
    }
    return engine::ScreenCentre(engine, *wolf.controls[std::size_t(target)]);
}

}  // namespace bot
