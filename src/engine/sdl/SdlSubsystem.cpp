#include "engine/sdl/SdlHandles.h"

namespace engine::sdl {

std::shared_ptr<SdlSubsystem> SdlSubsystem::Video() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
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

SdlSubsystem::~SdlSubsystem() {
    if (kind_ == Kind::Video) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    } else {
        TTF_Quit();
    }
}

}  // namespace engine::sdl
