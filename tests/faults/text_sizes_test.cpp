// Every text of every scene is big enough to read on a phone's page held sideways: its font
// size, from its line height and the screen mapping, is at least 12 CSS px. Texts shown only
// where there is a keyboard are left out; a phone has none.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/ScreenSpace.h"
#include "localization/KeyboardOnly.h"
#include "support/FrameLoop.h"
#include "support/GameEngine.h"

namespace faults {
namespace {

// 844x390 CSS px at 3 device pixels each: the smallest page a phone gives the game.
constexpr int kWidth = 2532, kHeight = 1170;
constexpr float kDevicePixelRatio = 3;
constexpr float kLeastCss = 12;
// The game's face (DejaVu Sans) sets a line 1.164 times its font size.
constexpr float kLinePerEm = 1.164f;

// The height scale an object is read at: what pops in (scaled to nothing until shown, or grown
// by its own clip) is read at its full size.
float ShownScale(const engine::GameObject& object) {
    float scale = 1;
    for (const engine::GameObject* o = &object; o; o = o->parent()) {
        const float own = std::abs(o->transform().localScale().y);
        if (own > 0 && !o->GetComponent<engine::Animation>()) {
            scale *= own;
        }
    }
    return scale;
}

class TextSizes : public ::testing::Test, protected support::FrameLoop {
protected:
    ~TextSizes() override { engine_.reset(); }

    void Start(const std::string& roster, int buildIndex) {
        engine_.reset();
        engine::EngineConfig config;
        config.language = "English";
        config.seed = 5;
        config.width = kWidth;
        config.height = kHeight;
        engine_ = support::StartGame(config);
        Attach(*engine_);
        ASSERT_TRUE(engine_->world().LoadSceneNow(roster, buildIndex));
        Frames(1);
    }

    // The font size in CSS px of every text of the scene, shown or not.
    void ExpectReadable() {
        const engine::Camera* camera = engine_->world().mainCamera();
        ASSERT_NE(camera, nullptr);
        const float worldPx = engine::CameraMapping(*camera, kWidth, kHeight).pixelsPerUnit;
        const float canvasPx =
            engine::CanvasMapping(&engine_->world(), kWidth, kHeight).pixelsPerUnit;
        engine_->world().ForEachObject([&](engine::GameObject& o) {
            if (o.GetComponent<localization::KeyboardOnly>()) {
                return;
            }
            const float scale = ShownScale(o);
            float line = 0;
            if (const auto* text = o.GetComponent<engine::TextMesh>()) {
                line = text->characterSize * scale * worldPx;
            } else if (const auto* text = o.GetComponent<engine::UIText>()) {
                line = text->fontSize * scale * canvasPx;
            } else {
                return;
            }
            const float css = line / kLinePerEm / kDevicePixelRatio;
            EXPECT_GE(css, kLeastCss) << o.name();
        });
    }

    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(TextSizes, EveryTextReadsOnAPhone) {
    for (const char* roster : {"main", "classic"}) {
        Start(roster, 0);
        const int scenes = int(engine_->world().roster(roster).size());
        for (int index = 0; index < scenes; ++index) {
            SCOPED_TRACE(std::string(roster) + " " + std::to_string(index));
            Start(roster, index);
            ExpectReadable();
        }
    }
}

}  // namespace
}  // namespace faults
