// The autoplayer in the egg field: which item arrives where and when, and where to tap.
#include <algorithm>
#include <cmath>

#include "bot/Autoplayer.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "field/Chutes.h"
#include "field/MainScript.h"
#include "state/Stats.h"

namespace bot {
namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
// A judged frame is predicted from the play time; a frame either side covers the rounding.
constexpr int kJudgedMargin = 1;
// A tap lands on the quarter only where no rolling item lies over it.
constexpr float kClearOfItems = 1.0f;

ItemKind KindOf(const engine::GameObject& root) {
    if (root.tag() == "Anti") {
        return ItemKind::Hazard;
    }
    if (root.name() == "Heart(Clone)") {
        return ItemKind::Heart;
    }
    if (root.name() == "Glue(Clone)") {
        return ItemKind::Glue;
    }
    return ItemKind::Egg;
}

// Points to try in a quarter, as fractions of the screen from the quarter's outer corner:
// corners and edges first, away from the chutes that run from the corners to the middle.
constexpr std::array<engine::Vec2, 9> kTapSpots{{{0.12f, 0.10f},
                                                 {0.30f, 0.06f},
                                                 {0.06f, 0.30f},
                                                 {0.40f, 0.15f},
                                                 {0.20f, 0.20f},
                                                 {0.45f, 0.35f},
                                                 {0.10f, 0.45f},
                                                 {0.35f, 0.40f},
                                                 {0.25f, 0.30f}}};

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
    const float frame = clock.unscaledDeltaTime() > 0 ? clock.unscaledDeltaTime() : kHeadlessFrame;
    const float perFrame = clock.timeScale() * frame;
    if (perFrame <= 0) {
        return std::nullopt;
    }

    items_.clear();
    const std::size_t count = std::min(field.eggsOnScene.size(), field.eggsAnims.size());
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
        item.kind = KindOf(*root);
        engine::GameObject& moving = player->gameObject();
        if (item.kind == ItemKind::Hazard) {
            if (root->transform().position().z != 0) {
                continue;  // dodged already
            }
            const auto* collider = moving.GetComponent<engine::Collider2D>();
            if (collider && !collider->isTrigger) {
                item.first = item.last = 0;  // judged in this frame
            } else {
                const int judged = FramesUntil(t, w.judgedAt, perFrame);
                item.first = std::max(1, judged - kJudgedMargin);
                item.last = judged + kJudgedMargin;
            }
        } else {
            if (t >= w.catchEnd) {
                continue;
            }
            const auto* body = moving.GetComponent<engine::Rigidbody2D>();
            const bool inReach = body && !body->simulated;
            item.first = inReach ? 0 : std::max(1, FramesUntil(t, w.catchStart, perFrame));
            item.last = std::max(item.first, FramesUntil(t, w.catchEnd, perFrame) - 1);
        }
        items_.push_back(item);
    }
    const int current = field::ChuteIndex(GameStats::Stats::wolfPose).value_or(kNoChute);
    const int target = ChooseChute(items_, current);
    if (target == kNoChute || target == current) {
        return std::nullopt;
    }
    return FieldTapPoint(engine, field, target);
}

std::optional<engine::Vec2> Autoplayer::FieldTapPoint(engine::Engine& engine,
                                                      field::MainScript& field, int chute) {
    engine::ObjectRef& zone = zones_[std::size_t(chute)];
    if (!zone) {
        zone = engine.world().Find(field::kChuteNames[std::size_t(chute)]);
    }
    const engine::Camera* camera = engine::Camera::main();
    if (!zone || !camera) {
        return std::nullopt;
    }
    const float width = float(engine.screenWidth());
    const float height = float(engine.screenHeight());
    const std::string_view name = field::kChuteNames[std::size_t(chute)];
    const bool left = name[0] == 'L';
    const bool down = name[1] == 'D';
    for (const engine::Vec2 spot : kTapSpots) {
        const engine::Vec2 screen{left ? spot.x * width : (1 - spot.x) * width,
                                  down ? (1 - spot.y) * height : spot.y * height};
        const engine::Vec2 world = camera->ScreenToWorldPoint(screen);
        const engine::Collider2D* hit = engine.physics().OverlapPoint(world);
        if (!hit || &hit->gameObject() != zone.get()) {
            continue;
        }
        bool clear = true;
        for (const engine::ObjectRef& item : field.eggsOnScene) {
            const engine::GameObject* root = item.get();
            if (!root || !root->activeInHierarchy()) {
                continue;
            }
            const engine::GameObject& moving =
                root->childCount() > 0 && root->tag() == "Anti" ? root->child(0) : *root;
            const engine::Vec2 at = moving.transform().position().xy();
            if (std::hypot(at.x - world.x, at.y - world.y) < kClearOfItems) {
                clear = false;
                break;
            }
        }
        if (clear) {
            return screen;
        }
    }
    return std::nullopt;
}

}  // namespace bot
