#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Render.h"
#include "engine/sdl/SdlHandles.h"

namespace engine {
class Log;
}

namespace engine::sdl {

// Text blocks rendered once in white (tinted when drawn) and kept while they are in use: the
// key is the text, the line height in pixels, bold, the wrap width and the alignment, never
// the colour. Line heights are rounded to a ladder a few per cent apart, so a pulsing label
// settles on a few textures.
class TextCache {
public:
    struct Block {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // texture pixels
        int lineSkip = 1;           // texture pixels from one line to the next
        float scale = 1;            // texture to screen for the line height last asked for
    };

    // fontFile: the regular face; a "-Bold" file beside it serves bold text when present.
    // mostTextureSide: 0 for the renderer's own limit (kMaxImageSide where it has none).
    TextCache(SDL_Renderer& renderer, const std::filesystem::path& fontFile, Log& log,
              int mostTextureSide = 0);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool hasFont() const { return !regular_.empty(); }
    // nullptr for empty text, a missing font or a failed render (logged).
    const Block* Get(std::string_view text, float lineHeightPx, bool bold, float wrapWidthPx,
                     TextAlignment alignment);
    void Clear();
    // Once a frame: forgets blocks unused for a while when many are kept.
    void EndFrame();
    // Forgets every block not drawn in the last `frames` frames (a scene's left behind); true
    // when any went.
    bool DropUnusedFor(long frames);
    long rasterizations() const { return rasterizations_; }

    static constexpr std::size_t kKeptBlocks = 96;
    static constexpr long kUnusedFrames = 120;

private:
    struct Key {
        std::string text;
        int linePx = 0;
        int wrapPx = 0;
        int alignment = 0;
        bool bold = false;
    };
    struct KeyView {
        std::string_view text;
        int linePx, wrapPx, alignment;
        bool bold;
    };
    struct KeyLess {
        using is_transparent = void;
        static auto Tie(const Key& k) {
            return std::tuple(std::string_view(k.text), k.linePx, k.wrapPx, k.alignment, k.bold);
        }
        static auto Tie(const KeyView& k) {
            return std::tuple(k.text, k.linePx, k.wrapPx, k.alignment, k.bold);
        }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return Tie(a) < Tie(b);
        }
    };
    struct Entry {
        UniqueTexture texture;
        Block block;
        long lastUse = 0;
    };
    struct Font {
        int pointSize = 0;
        bool bold = false;
        UniqueFont font;
    };

    TTF_Font* FontFor(int linePx, bool bold);
    UniqueSurface Render(std::string_view text, int linePx, bool bold, int wrapPx,
                         TextAlignment alignment, int& lineSkip);
    void Report(const std::string& line);  // an error line, once

    SDL_Renderer& renderer_;
    Log& log_;
    int mostWidth_ = 0, mostHeight_ = 0;  // of a texture
    std::string regular_;                 // font file bytes
    std::string boldFace_;                // empty: bold is synthesised
    float lineSkipPerPoint_ = 1.17f;
    std::vector<Font> fonts_;
    std::map<Key, Entry, KeyLess> blocks_;
    long frame_ = 0;
    long rasterizations_ = 0;
    bool reportedOversize_ = false;
    std::set<std::string> reported_;
};

// Rounds a line height in pixels to the ladder of sizes text is rendered at.
int TextLineLadder(float lineHeightPx);

}  // namespace engine::sdl
