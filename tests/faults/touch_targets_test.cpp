// Every button of every scene, on the pages of real phones held sideways: a thumb's 44x44 CSS px
// square around the button's centre lies on the screen and reaches that button at every point,
// not a neighbour. The buttons are found in the loaded scene, so new ones are held to it too.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/PointerHit.h"
#include "engine/Render.h"
#include "engine/ScreenPlacement.h"
#include "engine/UILayout.h"
#include "support/FrameLoop.h"
#include "support/GameEngine.h"

namespace faults {
namespace {

struct Phone {
    const char* name;
    int width, height;       // device pixels
    float devicePixelRatio;  // device pixels per CSS px
};
const Phone kPhones[] = {{"844x390@3", 2532, 1170, 3.0f}, {"915x412@2.625", 2402, 1082, 2.625f}};

constexpr float kThumbCss = 44;

// What a player can press: an interface button, or a collider on an object that is drawn or
// carries a handler. Veils, the field's quarters and open panels' backs cover most of the view
// and catch presses only to keep them from what lies below; bodies and triggers are the game's
// own.
bool IsButton(const engine::GameObject& object) {
    if (object.GetComponent<engine::UIButton>()) {
        return true;
    }
    const auto* collider = object.GetComponent<engine::Collider2D>();
    if (!collider || collider->isTrigger || object.GetComponent<engine::Rigidbody2D>()) {
        return false;
    }
    if (const auto* box = object.GetComponent<engine::BoxCollider2D>()) {
        const engine::Vec3 scale = object.transform().lossyScale();
        if (std::abs(box->size.x * scale.x) > 7.5f || std::abs(box->size.y * scale.y) > 5.0f) {
            return false;
        }
    }
    bool drawnOrHandled = false;
    for (const auto& component : object.components()) {
        const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(component.get());
        const bool isCollider = dynamic_cast<const engine::Collider2D*>(component.get());
        const bool isPicture = dynamic_cast<const engine::TextMesh*>(component.get()) ||
                               dynamic_cast<const engine::UIImage*>(component.get()) ||
                               dynamic_cast<const engine::MeshRenderer*>(component.get());
        drawnOrHandled = drawnOrHandled || (sprite ? bool(sprite->sprite) : !isCollider);
        drawnOrHandled = drawnOrHandled || isPicture;
    }
    return drawnOrHandled;
}

class TouchTargets : public ::testing::Test, protected support::FrameLoop {
protected:
    ~TouchTargets() override { engine_.reset(); }

    void Start(const Phone& phone, const std::string& roster, int buildIndex) {
        engine_.reset();
        engine::EngineConfig config;
        config.language = "English";
        config.seed = 5;
        config.width = phone.width;
        config.height = phone.height;
        engine_ = support::StartGame(config);
        Attach(*engine_);
        ASSERT_TRUE(engine_->world().LoadSceneNow(roster, buildIndex));
        Frames(2);
    }

    // The topmost interface button at a screen point, by the dispatch's rule: the highest
    // sorting order, later in hierarchy order at the same one.
    engine::GameObject* ButtonAt(engine::Vec2 point) {
        engine::GameObject* best = nullptr;
        int bestOrder = 0;
        const int w = engine_->screenWidth(), h = engine_->screenHeight();
        engine_->world().ForEachObject([&](engine::GameObject& o) {
            const auto* button = o.GetComponent<engine::UIButton>();
            if (!button || !button->enabled() || !o.activeInHierarchy() ||
                !engine::UIElementContains(*button, point, w, h)) {
                return;
            }
            const auto* image = o.GetComponent<engine::UIImage>();
            const int order = image ? image->sortingOrder : 0;
            if (!best || order >= bestOrder) {
                best = &o;
                bestOrder = order;
            }
        });
        return best;
    }

    engine::GameObject* PressedAt(engine::Vec2 point) {
        if (engine::GameObject* button = ButtonAt(point)) {
            return button;
        }
        return engine::ObjectAtScreen(engine_->services(), point);
    }

    // Shows the button as its panel would (its hidden ancestors too), at the end of the panel's
    // opening animation, and checks the thumb's square around its centre.
    void ExpectThumbSized(const Phone& phone, const std::string& path, engine::GameObject& button) {
        SCOPED_TRACE(path);
        std::vector<engine::GameObject*> shown;
        for (engine::GameObject* o = &button; o; o = o->parent()) {
            if (!o->activeSelf()) {
                shown.insert(shown.begin(), o);
            }
        }
        for (engine::GameObject* o : shown) {
            o->SetActive(true);
        }
        for (engine::GameObject* o = &button; o; o = o->parent()) {
            if (auto* animation = o->GetComponent<engine::Animation>();
                animation && animation->isPlaying()) {
                animation->Advance(60);
            }
        }
        Frames(1);
        if (button.activeInHierarchy()) {
            const auto centre = engine::ScreenCentre(*engine_, button);
            ASSERT_TRUE(centre.has_value());
            const float half = kThumbCss * phone.devicePixelRatio / 2 - 0.5f;
            for (float dx : {-half, 0.0f, half}) {
                for (float dy : {-half, 0.0f, half}) {
                    const engine::Vec2 point{centre->x + dx, centre->y + dy};
                    EXPECT_TRUE(point.x >= 0 && point.y >= 0 && point.x < phone.width &&
                                point.y < phone.height)
                        << "off screen at " << dx << "," << dy;
                    const engine::GameObject* hit = PressedAt(point);
                    EXPECT_EQ(hit, &button)
                        << "a press " << dx / phone.devicePixelRatio << ","
                        << dy / phone.devicePixelRatio << " CSS px from the centre reaches "
                        << (hit ? hit->name() : "nothing");
                }
            }
        }
        for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
            (*it)->SetActive(false);
        }
        Frames(1);
    }

    void CheckScene(const Phone& phone, const std::string& roster, int buildIndex) {
        Start(phone, roster, buildIndex);
        std::vector<std::pair<std::string, engine::ObjectRef>>
            buttons;  // found before any is shown
        engine_->world().ForEachObject([&](engine::GameObject& o) {
            if (IsButton(o)) {
                std::string path = o.name();
                for (const engine::GameObject* p = o.parent(); p; p = p->parent()) {
                    path = p->name() + "/" + path;
                }
                buttons.emplace_back(path, &o);
            }
        });
        // First what the scene opens with, then, with its how-to panel closed as the player
        // closes it before anything else, each hidden one as its panel shows it.
        for (const bool shownAtStart : {true, false}) {
            if (!shownAtStart) {
                if (engine::GameObject* howTo = engine_->world().Find("WhatToDo")) {
                    howTo->SetActive(false);
                    Frames(1);
                }
            }
            for (auto& [path, ref] : buttons) {
                engine::GameObject* button = ref.get();
                if (button && button->activeInHierarchy() == shownAtStart) {
                    ExpectThumbSized(phone, path, *button);
                }
            }
        }
    }

    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(TouchTargets, EveryButtonTakesAThumbOnPhones) {
    for (const Phone& phone : kPhones) {
        SCOPED_TRACE(phone.name);
        for (const char* roster : {"main", "classic"}) {
            Start(phone, roster, 0);
            const int scenes = int(engine_->world().roster(roster).size());
            for (int index = 0; index < scenes; ++index) {
                SCOPED_TRACE(std::string(roster) + " " + std::to_string(index));
                CheckScene(phone, roster, index);
            }
        }
    }
}

}  // namespace
}  // namespace faults
