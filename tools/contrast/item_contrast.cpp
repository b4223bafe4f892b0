// Prints how far apart the rolling items of each level look, with full colour vision and as
// deuteranopes and protanopes see them: for every pair of a level's items, how far their pixels'
// CIELAB lightness, and their colour (lightness and both hue axes), must move on average to
// match. Drawn by the same SVG rasterizer the game uses. With --floor D it fails when a hazard
// and a catch are less than D apart in colour for any vision.
//
// Usage: item_contrast [--floor D] SPRITES_DIR   (SPRITES_DIR: assets/sprites/field)
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Matrix = std::array<float, 9>;

struct Vision {
    const char* name;
    Matrix linear;  // applied to linear RGB
};

// Full-severity dichromat simulation, the same matrices tools/check_item_contrast.sh uses for
// its sheets.
constexpr std::array<Vision, 3> kVisions{{
    {"normal", {1, 0, 0, 0, 1, 0, 0, 0, 1}},
    {"deuteranopia",
     {0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f, 0.047413f, -0.011820f, 0.042940f,
      0.968881f}},
    {"protanopia",
     {0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f, 0.099216f, -0.003882f, -0.048116f,
      1.051998f}},
}};

struct Lab {
    float l = 0, a = 0, b = 0;
};

// How an item looks to one vision: the spread of each CIELAB channel over its pixels as 100
// quantiles, so a light outline round a dark body counts, not only the average colour.
struct Look {
    std::array<std::array<float, 100>, 3> channels{};  // L, a, b
};

float Linear(std::uint8_t v) {
    const float c = v / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float LabCurve(float t) {
    return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f;
}

Lab ToLab(float r, float g, float b) {
    r = std::clamp(r, 0.0f, 1.0f);
    g = std::clamp(g, 0.0f, 1.0f);
    b = std::clamp(b, 0.0f, 1.0f);
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    const float fx = LabCurve(x), fy = LabCurve(y), fz = LabCurve(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The item's opaque pixels under each vision.
std::optional<std::array<Look, 3>> LooksOf(const std::string& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) {
        return std::nullopt;
    }
    Surface drawn(IMG_LoadSizedSVG_RW(rw, 96, 96));
    SDL_RWclose(rw);
    if (!drawn) {
        return std::nullopt;
    }
    Surface rgba(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        return std::nullopt;
    }
    std::array<std::array<std::vector<float>, 3>, 3> samples;  // by vision, then channel
    int count = 0;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const std::uint8_t* p = row + 4 * x;
            if (p[3] < 128) {
                continue;
            }
            const float r = Linear(p[0]), g = Linear(p[1]), b = Linear(p[2]);
            for (std::size_t v = 0; v < kVisions.size(); ++v) {
                const Matrix& m = kVisions[v].linear;
                const Lab lab =
                    ToLab(m[0] * r + m[1] * g + m[2] * b, m[3] * r + m[4] * g + m[5] * b,
                          m[6] * r + m[7] * g + m[8] * b);
                samples[v][0].push_back(lab.l);
                samples[v][1].push_back(lab.a);
                samples[v][2].push_back(lab.b);
            }
            ++count;
        }
    }
    if (count == 0) {
        return std::nullopt;
    }
    std::array<Look, 3> looks;
    for (std::size_t v = 0; v < looks.size(); ++v) {
        for (std::size_t c = 0; c < 3; ++c) {
            std::vector<float>& values = samples[v][c];
            std::sort(values.begin(), values.end());
            for (std::size_t q = 0; q < looks[v].channels[c].size(); ++q) {
                looks[v].channels[c][q] = values[(2 * q + 1) * values.size() / 200];
            }
        }
    }
    return looks;
}

// How far one channel's pixels must move on average to match the other item's (the earth
// mover's distance of the two spreads).
float ChannelDistance(const std::array<float, 100>& p, const std::array<float, 100>& q) {
    float total = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        total += std::fabs(p[i] - q[i]);
    }
    return total / p.size();
}

struct Item {
    std::string name;
    bool hazard;  // caught, it costs a miss: it must never pass for something to catch
    std::array<Look, 3> looks;
};

}  // namespace

int main(int argc, char** argv) {
    std::optional<float> floor;
    std::string dir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--floor" && i + 1 < argc) {
            floor = std::strtof(argv[++i], nullptr);
        } else {
            dir = arg;
        }
    }
    if (dir.empty()) {
        std::fprintf(stderr, "usage: item_contrast [--floor D] SPRITES_DIR\n");
        return 2;
    }
    const char* kinds[][2] = {{"bomb", "common/bomb.svg"},
                              {"lightning", "common/lightning.svg"},
                              {"heart", "common/heart.svg"},
                              {"glue", "common/glue.svg"}};
    std::printf("level item item vision colour lightness [held: a hazard against a catch]\n");
    float closest = 1e9f;
    std::string closestPair;
    for (int level = 1; level <= 5; ++level) {
        std::vector<Item> items;
        std::vector<std::pair<std::string, std::string>> files = {
            {"level" + std::to_string(level), "level" + std::to_string(level) + "/item.svg"}};
        for (const auto& kind : kinds) {
            files.emplace_back(kind[0], kind[1]);
        }
        for (const auto& [name, file] : files) {
            const auto looks = LooksOf(dir + "/" + file);
            if (!looks) {
                std::fprintf(stderr, "item_contrast: cannot draw %s/%s: %s\n", dir.c_str(),
                             file.c_str(), IMG_GetError());
                return 2;
            }
            items.push_back({name, name == "bomb" || name == "lightning", *looks});
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                // Only a hazard taken for a catch (or the reverse) costs the player anything.
                const bool held = items[i].hazard != items[j].hazard;
                for (std::size_t v = 0; v < kVisions.size(); ++v) {
                    const Look& p = items[i].looks[v];
                    const Look& q = items[j].looks[v];
                    const float light = ChannelDistance(p.channels[0], q.channels[0]);
                    const float colour =
                        std::hypot(light, ChannelDistance(p.channels[1], q.channels[1]),
                                   ChannelDistance(p.channels[2], q.channels[2]));
                    std::printf("%d %s %s %s %.1f %.1f%s\n", level, items[i].name.c_str(),
                                items[j].name.c_str(), kVisions[v].name, colour, light,
                                held ? " held" : "");
                    if (held && colour < closest) {
                        closest = colour;
                        closestPair = "level " + std::to_string(level) + " " + items[i].name + "/" +
                                      items[j].name + " (" + kVisions[v].name + ")";
                    }
                }
            }
        }
    }
    std::printf("closest held pair: %.1f, %s\n", closest, closestPair.c_str());
    if (floor && closest < *floor) {
        std::fprintf(stderr, "item_contrast: %s is %.1f apart, below the floor of %.1f\n",
                     closestPair.c_str(), closest, *floor);
        return 1;
    }
    return 0;
}
