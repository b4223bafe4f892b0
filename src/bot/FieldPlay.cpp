// The autoplayer in the egg field: which item arrives where and when, and where to tap.
#include <algorithm>
#include <cmath>

#include "bot/Autoplayer.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "field/CatchRules.h"
#include "field/Chutes.h"
#include "field/MainScript.h"
#include "field/ZoneTapPoint.h"
#include "state/Stats.h"

namespace bot {
namespace {

// Turns the state of the egg field into at most one tap per call. PlayField answers the
// instructions panel or, while eggs fall, converts each rolling item's clip times into a span of
// frames counted from now, where 0 is the present frame. ChooseChute picks a chute from those
// spans, and FieldTapPoint finds the point to tap for it. The items_ list is rebuilt on each such
// pass, while zones found by name stay in zones_ between calls.
constexpr float kHeadlessFrame = 1.0f / 60.0f;
// A judged frame is predicted from the play time; a frame either side covers the rounding.
constexpr int kJudgedMargin = 1;

ItemKind KindOf(const engine::GameObject& root, GameStats::ItemKind kind) {
    if (root.tag() == "Anti") {
        return ItemKind::Hazard;
    }
    if (kind == GameStats::ItemKind::Heart) {
        return ItemKind::Heart;
    }
    if (kind == GameStats::ItemKind::Glue) {
        return ItemKind::Glue;
    }
    return ItemKind::Egg;
}

}  // namespace

std::optional<engine::Vec2> Autoplayer::PlayField(engine::Engine& engine,
                                                  field::MainScript& field) {
    if (field.isDialogOpened) {
        // Only the instructions panel is answered.
        if (field.whatToDo && field.whatToDo->activeInHierarchy()) {
            return PanelTap(engine, field.whatToDo->FindChild("No"));
        }
        return std::nullopt;
    }
    if (!field.isEggsFalling || field.gameOver) {
        return std::nullopt;
    }
    engine::Time& clock = engine.time();
    // With no measured frame time a sixtieth of a second stands in. At time scale 1.5 that makes
    // 0.025 game seconds a frame, so an event 0.1 game seconds away is about four frames off.
    const float frame = clock.unscaledDeltaTime() > 0 ? clock.unscaledDeltaTime() : kHeadlessFrame;
    const float perFrame = clock.timeScale() * frame;
    if (perFrame <= 0) {
        return std::nullopt;
    }

    items_.clear();
    // The three lists are read with one index, so the shortest bounds the loop; the capacity test
    // keeps push_back from having to grow items_.
    const std::size_t count =
        std::min({field.eggsOnScene.size(), field.eggsAnims.size(), field.eggsKinds.size()});
    for (std::size_t k = 0; k < count && items_.size() < items_.capacity(); ++k) {
        engine::GameObject* root = field.eggsOnScene[k].get();
        engine::Animation* player = field.eggsAnims[k].get();
        if (!root || !player || !root->activeInHierarchy() || !player->isPlaying() ||
            !player->clip) {
            continue;
        }
        const std::optional<int> chute = field::ChuteIndex(player->clip->name);
        if (!chute) {
            continue;
        }
        const RollWindow& w = windows_.Get(*player->clip, FieldRollWindow);
        const float t = player->playTime();
        PlannedItem item;
        item.chute = *chute;
        item.kind = KindOf(*root, field.eggsKinds[k]);
        engine::GameObject& moving = player->gameObject();
        if (item.kind == ItemKind::Hazard) {
            if (field::IsDodged(moving)) {
                continue;
            }
            // The field's own rule decides the present frame, and the clip's times serve only for
            // later ones. A foreseen hazard therefore starts at frame 1 at the earliest: judged 5
            // gives frames 4 to 6, judged 1 gives 1 to 2.
            if (field::HazardJudgedNow(moving)) {
                item.first = item.last = 0;
            } else {
                const int judged = FramesUntil(t, w.judgedAt, perFrame);
                item.first = std::max(1, judged - kJudgedMargin);
                item.last = judged + kJudgedMargin;
            }
        } else {
            if (t >= w.catchEnd) {
                continue;
            }
            item.first = field::InCatchWindow(moving)
                             ? 0
                             : std::max(1, FramesUntil(t, w.catchStart, perFrame));
            // The span ends one frame before the catch does, but not before it starts: with the
            // end one frame away and first at 1, max(1, 0) leaves the single frame 1.
            item.last = std::max(item.first, FramesUntil(t, w.catchEnd, perFrame) - 1);
        }
        items_.push_back(item);
    }
    const int current = field::ChuteIndex(GameStats::Stats::Of(engine).wolfPose).value_or(kNoChute);
    const int target = ChooseChute(items_, current);
    if (target == kNoChute || target == current) {
        return std::nullopt;
    }
    return FieldTapPoint(engine, field, target);
}

std::optional<engine::Vec2> Autoplayer::FieldTapPoint(engine::Engine& engine,
                                                      field::MainScript& field, int chute) {
    // The slot is held by reference so that a found zone is kept; a failed search leaves it empty
    // and is tried again on the next call. The chute must be a real index, and PlayField has
    // already turned kNoChute away.
    engine::ObjectRef& zone = zones_[std::size_t(chute)];
    if (!zone) {
        zone = engine.world().Find(field::kChuteNames[std::size_t(chute)]);
    }
    if (!zone) {
        return std::nullopt;
    }
    return field::ZoneTapPoint(engine, field, *zone, chute);
}

}  // namespace bot
