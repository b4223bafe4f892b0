#pragma once
// Owning handles for the SDL objects the engine keeps.

#include <memory>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

namespace engine::sdl {

struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

using UniqueRenderer = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using UniqueTexture = std::unique_ptr<SDL_Texture, SdlDeleter>;
using UniqueSurface = std::unique_ptr<SDL_Surface, SdlDeleter>;
using UniqueFont = std::unique_ptr<TTF_Font, SdlDeleter>;
// Shared by the window's event pump and the render backend that draws into it.
using SharedWindow = std::shared_ptr<SDL_Window>;
// A window's renderer, shared by the window and the backends that draw with it in turn.
using SharedRenderer = std::shared_ptr<SDL_Renderer>;

// Keeps an SDL subsystem (SDL_INIT_VIDEO, ...) or SDL2_ttf initialised while any holder lives;
// both count their users, so every holder pairs one init with one quit.
class SdlSubsystem {
public:
    static std::shared_ptr<SdlSubsystem> Video();        // nullptr (SDL_GetError() set) on failure
    static std::shared_ptr<SdlSubsystem> Fonts();        // nullptr on failure
    static std::shared_ptr<SdlSubsystem> Controllers();  // nullptr on failure
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

private:
    enum class Kind { Video, Fonts, Controllers };
    explicit SdlSubsystem(Kind kind) : kind_(kind) {}
    Kind kind_;
};

}  // namespace engine::sdl
