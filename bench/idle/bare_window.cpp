// The yardstick for idle cost in a real window: SDL alone, paced at 60 frames a second like
// the game, drawing one full-screen texture once a second. What the game spends on a still
// screen is read beside what this spends. A press of a mouse button or a key swaps the picture
// for its negative, drawn in the same turn of the loop: the floor of tap-to-picture latency
// (bench/idle/tap_to_picture.cpp). Its first present is announced on stdout, so the game's
// start can be timed beside it too (scripts/start-window).
//
//   bare_window [WIDTH HEIGHT]   (SDL_RENDER_DRIVER picks software or opengl)

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    const int width = argc > 2 ? std::atoi(argv[1]) : 1920;
    const int height = argc > 2 ? std::atoi(argv[2]) : 1080;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        SDL_Log("%s", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        SDL_Log("%s", SDL_GetError());
        return 1;
    }
    SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    std::vector<Uint32> pixels(std::size_t(width) * std::size_t(height));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = 0xff000000u | Uint32(i * 2654435761u >> 8);
    }
    SDL_UpdateTexture(picture, nullptr, pixels.data(), width * 4);
    // The negative is made after the first present, which the start is timed to.
    SDL_Texture* negative = nullptr;
    bool showsNegative = false;
    const Uint32 frameMs = 1000 / 60;
    Uint32 lastDrawn = 0;
    bool announced = false;
    for (bool running = true; running;) {
        const Uint32 start = SDL_GetTicks();
        SDL_Event e;
        bool pressed = false;
        while (SDL_PollEvent(&e)) {
            running = running && e.type != SDL_QUIT;
            pressed = pressed || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_KEYDOWN;
        }
        showsNegative = showsNegative != pressed;
        if (pressed || lastDrawn == 0 || start - lastDrawn >= 1000) {
            SDL_RenderCopy(renderer, showsNegative && negative ? negative : picture, nullptr,
                           nullptr);
            SDL_RenderPresent(renderer);
            if (!announced) {
                announced = true;
                std::printf("bare: first frame %u ms after start\n", unsigned(SDL_GetTicks()));
                std::fflush(stdout);
            }
            if (!negative) {
                negative = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
                for (Uint32& pixel : pixels) {
                    pixel ^= 0x00ffffffu;
                }
                SDL_UpdateTexture(negative, nullptr, pixels.data(), width * 4);
            }
            lastDrawn = start;
        }
        const Uint32 spent = SDL_GetTicks() - start;
        if (spent < frameMs) {
            SDL_Delay(frameMs - spent);
        }
    }
    SDL_DestroyTexture(negative);
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
