// A game controller plays through the window's real event path: SDL's virtual joystick on the
// dummy video driver, the window's events, the pad mapping, then a real level's frame.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "classic/ClassicWolf.h"
#include "engine/Backends.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/sdl/Window.h"
#include "gamepad/PadControl.h"
#include "state/Stats.h"
#include "support/GameEngine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class PadTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineConfig config;
        config.language = "English";
        config.seed = 7;
        engine::EngineBackends backends;
        backends.render = engine::MakeNullRenderBackend(1920, 1080);
        backends.audio = engine::MakeNullAudioBackend();
        engine_ = support::StartGame(config, std::move(backends));

        // The dummy driver never gives its window focus, and SDL holds back a controller's
        // events from a game without focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        window_ = engine::sdl::Window::Open(engine_->log());
        if (!window_) {
            GTEST_SKIP() << "no video driver";
        }
        device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                            SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device_, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(device_);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
        Frames(1);  // the window opens the controller as it arrives
        ASSERT_EQ(window_->gamepads().connected(), 1u);
    }
    void TearDown() override {
        if (joystick_) {
            SDL_JoystickClose(joystick_);
            SDL_JoystickDetachVirtual(device_);
        }
        window_.reset();
        engine_.reset();
    }

    engine::World& world() { return engine_->world(); }

    // One frame as the window loop runs it, on the fixed headless step.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::InputEvents events = window_->PollEvents();
            pad_.Feed(*engine_, events);
            engine_->Frame(events, kFrame);
        }
    }
    void Load(const std::string& roster, int index) {
        ASSERT_TRUE(world().LoadSceneNow(roster, index));
        Frames(2);
    }
    // Pressed for a frame, then let go for a frame.
    void Press(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(joystick_, button, 1);
        Frames(1);
        SDL_JoystickSetVirtualButton(joystick_, button, 0);
        Frames(1);
    }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, value);
        Frames(1);
    }
    bool Shown(std::string_view name) { return world().Find(name) != nullptr; }

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::sdl::Window> window_;
    gamepad::PadControl pad_;
    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

constexpr int kLevel1 = 3;  // of the main roster

// The egg field: A closes the instructions, then every way of aiming turns the wolf as a tap on
// that chute's zone does (the field's own tap path sets the pose and shows its wolf).
TEST_F(PadTest, FieldAimsTurnTheWolfThroughTheTapPath) {
    Load("main", kLevel1);
    ASSERT_TRUE(Shown("WhatToDo"));
    EXPECT_EQ(pad_.focused(), "");
    Press(SDL_CONTROLLER_BUTTON_A);
    Frames(2);
    ASSERT_FALSE(Shown("WhatToDo"));

    struct Case {
        const char* what;
        std::function<void()> act;
        const char* pose;
    };
    const Case cases[] = {
        {"left shoulder", [this] { Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER); }, "LU"},
        {"right trigger",
         [this] {
             Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32000);
             Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
         },
         "RD"},
        // One direction keeps the other half: from RD, up is RU, then left is LU.
        {"d-pad up", [this] { Press(SDL_CONTROLLER_BUTTON_DPAD_UP); }, "RU"},
        {"d-pad left", [this] { Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT); }, "LU"},
        {"d-pad down and right together",
         [this] {
             SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
             SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
             Frames(1);
             SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0);
             SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0);
             Frames(1);
         },
         "RD"},
        {"stick down-left",
         [this] {
             SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, -30000);
             Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
             Frames(3);  // held: one turn, not one a frame
             SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 0);
             Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
         },
         "LD"},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(GameStats::Stats::Of(*engine_).wolfPose, c.pose) << c.what;
        EXPECT_TRUE(Shown(std::string("Wolf_") + c.pose)) << c.what;
    }
}

// Start pauses and resumes the field through its pause button; B is the Back key, which asks
// to leave, and B again says No to that question.
TEST_F(PadTest, StartPausesAndBIsBack) {
    Load("main", kLevel1);
    Press(SDL_CONTROLLER_BUTTON_A);
    Frames(2);
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(Shown("PausePanel"));
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(Shown("PausePanel"));
    // While paused a direction does not turn the wolf.
    Press(SDL_CONTROLLER_BUTTON_START);
    Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_EQ(GameStats::Stats::Of(*engine_).wolfPose, "RD");
    Press(SDL_CONTROLLER_BUTTON_START);

    Press(SDL_CONTROLLER_BUTTON_B);
    Frames(2);
    ASSERT_TRUE(Shown("Dialog"));
    EXPECT_EQ(pad_.focused(), "No");  // the safe answer first
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(pad_.focused(), "Yes");
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(pad_.focused(), "No");  // round
    Press(SDL_CONTROLLER_BUTTON_A);
    Frames(2);
    EXPECT_FALSE(Shown("Dialog"));
    EXPECT_FALSE(engine_->platform().quitRequested());
}

// On the menu the directions walk its choices and A opens one; its question starts on No.
TEST_F(PadTest, MenuChoicesAndTheirQuestion) {
    Load("main", 2);
    auto colour = [&](std::string_view name) {
        return world().Find(name)->GetComponent<engine::SpriteRenderer>()->color;
    };
    const engine::Color own = colour("GameA");
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(pad_.focused(), "GameA");  // the first press finds the focus
    EXPECT_NE(colour("GameA"), own);     // and shows it
    EXPECT_GT(world().Find("GameA")->transform().localScale().x, 1.0f);
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(pad_.focused(), "GameB");
    EXPECT_EQ(colour("GameA"), own);
    EXPECT_EQ(world().Find("GameA")->transform().localScale().x, 1.0f);
    Press(SDL_CONTROLLER_BUTTON_A);
    Frames(2);
    EXPECT_EQ(pad_.focused(), "No");
    Press(SDL_CONTROLLER_BUTTON_A);
    Frames(2);
    EXPECT_FALSE(Shown("No"));
    EXPECT_EQ(world().activeScene().name, "ChooseTheGame");
}

// The device game: A confirms the start panel, the aims press the device's controls.
TEST_F(PadTest, ClassicAimsPressTheDeviceControls) {
    Load("classic", 0);
    ASSERT_TRUE(Shown("OK"));
    Press(SDL_CONTROLLER_BUTTON_A);
    Frames(2);
    ASSERT_FALSE(Shown("OK"));
    auto* wolf = world().FindObjectOfType<classic::ClassicWolf>();
    ASSERT_NE(wolf, nullptr);
    Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_EQ(wolf->pose(), 1);  // LU
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(wolf->pose(), 2);  // RU
}

// Unplugged while held, the controller lets go; plugged in again it plays on.
TEST_F(PadTest, HotPlugReleasesAndReconnects) {
    SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_B, 1);
    engine::InputEvents held = window_->PollEvents();
    EXPECT_TRUE(held.padHeld[std::size_t(engine::PadButton::B)]);
    SDL_JoystickClose(joystick_);
    SDL_JoystickDetachVirtual(device_);
    joystick_ = nullptr;
    engine::InputEvents gone = window_->PollEvents();
    EXPECT_TRUE(gone.padUp[std::size_t(engine::PadButton::B)]);
    EXPECT_FALSE(gone.padHeld[std::size_t(engine::PadButton::B)]);
    EXPECT_EQ(window_->gamepads().connected(), 0u);

    device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
    joystick_ = SDL_JoystickOpen(device_);
    window_->PollEvents();
    EXPECT_EQ(window_->gamepads().connected(), 1u);
    SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, 1);
    EXPECT_TRUE(window_->PollEvents().padDown[std::size_t(engine::PadButton::A)]);
}

// No pad in play: the frame's input is left exactly as the platform made it.
TEST_F(PadTest, WithoutPadActivityTheFrameIsUntouched) {
    Load("main", kLevel1);
    engine::InputEvents events;
    events.pointer = {100, 200};
    events.keyDown[std::size_t(engine::Key::Escape)] = true;
    const engine::InputEvents before = events;
    pad_.Feed(*engine_, events);
    EXPECT_EQ(events.pointer, before.pointer);
    EXPECT_EQ(events.pointerDown, before.pointerDown);
    EXPECT_EQ(events.keyDown, before.keyDown);
    EXPECT_EQ(events.keyHeld, before.keyHeld);
}

}  // namespace
