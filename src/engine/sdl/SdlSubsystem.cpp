/*
 * Each factory starts its subsystem first and only then makes a holder, whose destructor undoes
 * that one start according to its kind.
 */
#include "engine/sdl/SdlHandles.h"

namespace engine::sdl {

std::shared_ptr<SdlSubsystem> SdlSubsystem::Video() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        // No holder exists yet, so nothing will later quit a subsystem that never started.
        return nullptr;
    }
    return std::shared_ptr<SdlSubsystem>(new SdlSubsystem(Kind::Video));
}

std::shared_ptr<SdlSubsystem> SdlSubsystem::Fonts() {
    if (TTF_Init() != 0) {
        return nullptr;
    }
    return std::shared_ptr<SdlSubsystem>(new SdlSubsystem(Kind::Fonts));
}

std::shared_ptr<SdlSubsystem> SdlSubsystem::Controllers() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        return nullptr;
    }
    return std::shared_ptr<SdlSubsystem>(new SdlSubsystem(Kind::Controllers));
}

SdlSubsystem::~SdlSubsystem() {
    switch (kind_) {
        case Kind::Video:
            // These flags must match those in Video(), or SDL's use counts drift.
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            break;
        case Kind::Fonts:
            TTF_Quit();
            break;
        case Kind::Controllers:
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
            break;
    }
}

}  // namespace engine::sdl
