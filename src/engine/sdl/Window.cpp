#include "engine/sdl/Window.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/sdl/SdlRenderBackend.h"

namespace engine::sdl {
namespace {

bool KeyFor(SDL_Keycode code, Key& key) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            key = Key::Escape;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key = Key::Return;
            return true;
        case SDLK_SPACE:
            key = Key::Space;
            return true;
        case SDLK_LEFT:
            key = Key::Left;
            return true;
        case SDLK_RIGHT:
            key = Key::Right;
            return true;
        case SDLK_UP:
            key = Key::Up;
            return true;
        case SDLK_DOWN:
            key = Key::Down;
            return true;
        case SDLK_q:
            key = Key::Q;
            return true;
        case SDLK_a:
            key = Key::A;
            return true;
        case SDLK_p:
            key = Key::P;
            return true;
        case SDLK_l:
            key = Key::L;
            return true;
        case SDLK_F11:
            key = Key::F11;
            return true;
        default:
            return false;
    }
}

// A window larger than the display only costs: its pixels are drawn and never seen (a
// 16384x16384 one took 2.6 GB). Shrunk to the usable area, the shape kept. The dummy and
// offscreen drivers have no display to fit; tests and benchmarks draw at any size there.
SDL_Point FitToDisplay(Log& log, int width, int height) {
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    SDL_Rect usable{};
    if (driver == "dummy" || driver == "offscreen" || SDL_GetDisplayUsableBounds(0, &usable) != 0 ||
        usable.w <= 0 || usable.h <= 0 || (width <= usable.w && height <= usable.h)) {
        return {width, height};
    }
    const double scale = std::min(double(usable.w) / width, double(usable.h) / height);
    const SDL_Point fitted{std::max(1, int(width * scale)), std::max(1, int(height * scale))};
    log.Warning("window: " + std::to_string(width) + "x" + std::to_string(height) +
                " does not fit the display (" + std::to_string(usable.w) + "x" +
                std::to_string(usable.h) + "); opened at " + std::to_string(fitted.x) + "x" +
                std::to_string(fitted.y));
    return fitted;
}

}  // namespace

std::unique_ptr<Window> Window::Open(Log& log, const WindowOptions& options) {
    // Back is a key for the game, not a quit; a finger is not also a mouse.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    std::shared_ptr<SdlSubsystem> video = SdlSubsystem::Video();
    if (!video) {
        log.Error(std::string("window: no video: ") + SDL_GetError());
        return nullptr;
    }
    // The software renderer draws in the process. On X11 a shared-memory image shows its frame
    // for the server's copy; a window surface kept in a texture would upload and draw the
    // whole window through a GL renderer at every present instead (with Mesa's llvmpipe, in
    // the process: half the cost of a still menu). Only the software renderer has a surface.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        driver && std::string_view(driver) == "x11") {
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    }
#ifdef __EMSCRIPTEN__
    // The browser's window is no display to fit: a fixed canvas is scaled by the page.
    const SDL_Point size = options.fixedSize ? SDL_Point{options.width, options.height}
                                             : FitToDisplay(log, options.width, options.height);
#else
    const SDL_Point size = FitToDisplay(log, options.width, options.height);
#endif
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (!options.fixedSize) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas; its drawing buffer takes the device's pixels, not CSS pixels.
    if (!options.fixedSize) {
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    }
#endif
    SDL_Window* raw =
        SDL_CreateWindow(options.title.c_str(), options.x.value_or(int(SDL_WINDOWPOS_CENTERED)),
                         options.y.value_or(int(SDL_WINDOWPOS_CENTERED)), size.x, size.y, flags);
    if (!raw) {
        log.Error(std::string("window: ") + SDL_GetError());
        return nullptr;
    }
    // The video subsystem stays up until the last holder of the window lets go.
    SharedWindow window(raw, [video](SDL_Window* w) { SDL_DestroyWindow(w); });
    auto made = std::unique_ptr<Window>(new Window(std::move(window), log));
    // A window opened full screen returns to the size it was asked for.
    made->windowed_ = {options.x, options.y, options.width, options.height};
    made->NoteWindowedGeometry();
    return made;
}

Window::Window(SharedWindow window, Log& log)
    : window_(std::move(window)), log_(log), pads_(log), lastFrame_(SDL_GetPerformanceCounter()) {}

void Window::NoteWindowedGeometry() {
    const Uint32 flags = SDL_GetWindowFlags(window_.get());
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0) {
        return;
    }
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_.get(), &x, &y);
    windowed_.x = x;
    windowed_.y = y;
    SDL_GetWindowSize(window_.get(), &windowed_.width, &windowed_.height);
}

Window::~Window() = default;

std::unique_ptr<RenderBackend> Window::MakeRenderBackend(
    Assets& assets, Log& log, const std::filesystem::path& rasterFolder) {
    if (!renderer_) {
        renderer_ = SdlRenderBackend::MakeWindowRenderer(window_, log);
    }
    return SdlRenderBackend::CreateForWindow(window_, renderer_, assets, log, rasterFolder);
}

int Window::width() const {
    int w = 0, h = 0;
    if (SDL_Renderer* r = SDL_GetRenderer(window_.get())) {
        SDL_GetRendererOutputSize(r, &w, &h);
    } else {
        SDL_GetWindowSize(window_.get(), &w, &h);
    }
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    if (SDL_Renderer* r = SDL_GetRenderer(window_.get())) {
        SDL_GetRendererOutputSize(r, &w, &h);
    } else {
        SDL_GetWindowSize(window_.get(), &w, &h);
    }
    return h;
}

bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log_.Warning(std::string("window: full screen: ") + SDL_GetError());
    }
}

// Window events come in window coordinates; the game works in drawable pixels.
Vec2 Window::ToPixels(float windowX, float windowY) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    const int pw = width(), ph = height();
    const float sx = ww > 0 ? float(pw) / float(ww) : 1;
    const float sy = wh > 0 ? float(ph) / float(wh) : 1;
    return {windowX * sx, windowY * sy};
}

void Window::PointerDown(Vec2 p) {
    events_.pointer = p;
    events_.pointerDown = true;
    events_.pointerHeld = true;
}

void Window::PointerUp(Vec2 p) {
    events_.pointer = p;
    events_.pointerUp = true;
    events_.pointerHeld = false;
}

void Window::PointerMove(Vec2 p) {
    events_.pointer = p;
    events_.pointerMoved = true;
}

void Window::OnKey(SDL_Keycode code, bool down, bool repeat) {
    Key key;
    if (!KeyFor(code, key)) {
        return;
    }
    const auto i = std::size_t(key);
    if (down) {
        if (!repeat) {
            events_.keyDown[i] = true;
        }
        events_.keyHeld[i] = true;
        if (key == Key::F11 && !repeat) {
            SetFullscreen(!fullscreen());
        }
    } else {
        events_.keyUp[i] = true;
        events_.keyHeld[i] = false;
    }
}

void Window::OnFocusLost() {
    events_.focusChange = -1;
    // Releases would go to another window; let go of everything now.
    if (events_.pointerHeld) {
        PointerUp(events_.pointer);
    }
    fingerDown_ = false;
    pads_.ReleaseAll(events_);
    for (std::size_t i = 0; i < events_.keyHeld.size(); ++i) {
        if (events_.keyHeld[i]) {
            events_.keyHeld[i] = false;
            events_.keyUp[i] = true;
        }
    }
}

const InputEvents& Window::PollEvents() {
    // A close asks once: a host that stays open after it (the page) is not asked every frame.
    events_.ClearEdges();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (pads_.OnEvent(e, events_)) {
            continue;
        }
        switch (e.type) {
            case SDL_QUIT:
                events_.quitRequested = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        events_.quitRequested = true;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        events_.resized = true;
                        NoteWindowedGeometry();
                        break;
                    case SDL_WINDOWEVENT_MOVED:
                        NoteWindowedGeometry();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_RESTORED:
                        events_.exposed = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        events_.focusChange = 1;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        OnFocusLost();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                OnFocusLost();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                events_.focusChange = 1;
                events_.exposed = true;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                OnKey(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    PointerDown(ToPixels(float(e.button.x), float(e.button.y)));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    PointerUp(ToPixels(float(e.button.x), float(e.button.y)));
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    PointerMove(ToPixels(float(e.motion.x), float(e.motion.y)));
                }
                break;
            case SDL_FINGERDOWN:
                if (!fingerDown_) {
                    fingerDown_ = true;
                    finger_ = e.tfinger.fingerId;
                    PointerDown({e.tfinger.x * float(width()), e.tfinger.y * float(height())});
                }
                break;
            case SDL_FINGERUP:
                if (fingerDown_ && e.tfinger.fingerId == finger_) {
                    fingerDown_ = false;
                    PointerUp({e.tfinger.x * float(width()), e.tfinger.y * float(height())});
                }
                break;
            case SDL_FINGERMOTION:
                if (fingerDown_ && e.tfinger.fingerId == finger_) {
                    PointerMove({e.tfinger.x * float(width()), e.tfinger.y * float(height())});
                }
                break;
            default:
                break;
        }
    }
    pads_.Finish(events_);
    return events_;
}

float Window::EndFrame(double stillSeconds) {
    const double frequency = double(SDL_GetPerformanceFrequency());
#ifndef __EMSCRIPTEN__  // in a page the browser's animation frames set the pace
    const Uint32 flags = SDL_GetWindowFlags(window_.get());
    const bool idle = (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
    const double target = 1.0 / (idle ? kMinimisedFramesPerSecond : kMaxFramesPerSecond);
    const auto elapsed = [&] {
        return double(SDL_GetPerformanceCounter() - lastFrame_) / frequency;
    };
    const double e = elapsed();
    if (stillSeconds > 0 && SDL_NumJoysticks() == 0) {
        // The pace's wait too ends at an event, so a tap on a still screen is drawn at once.
        // Rounded up: woken a moment early, the thing due would wait for another frame.
        if (const double wait = std::max(stillSeconds, target) - e; wait > 0) {
            SDL_WaitEventTimeout(nullptr, int(std::ceil(wait * 1000.0)));  // the event stays queued
        }
    } else if (e < target) {
        SDL_Delay(Uint32((target - e) * 1000.0));
    }
#else
    static_cast<void>(stillSeconds);
#endif
    const Uint64 now = SDL_GetPerformanceCounter();
    const float delta = float(double(now - lastFrame_) / frequency);
    lastFrame_ = now;
    return delta;
}

}  // namespace engine::sdl
