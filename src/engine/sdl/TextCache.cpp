/*
 * Turns strings into white SDL textures and keeps them by text, stepped line height, wrap width,
 * alignment and weight. A lookup rounds the line height to a step, returns a kept block when one
 * matches, and otherwise opens or reuses a font, renders, uploads and stores the result. The frame
 * counter advanced at the end of each frame is stamped on blocks as they are used, and the sweeps
 * age them by it. Open fonts read straight from the font bytes held in memory, so those strings
 * must stay unchanged as long as the fonts live.
 */
#include "engine/sdl/TextCache.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/ImageInfo.h"
#include "engine/Log.h"
#include "engine/ShortText.h"

namespace engine::sdl {
namespace {

constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";
constexpr std::size_t kKeptFonts = 24;
// Line heights up to this many pixels render exactly; above it they step by kLadderStep.
constexpr float kLadderBase = 24;
constexpr float kLadderStep = 1.04f;

// A file that cannot be opened and an empty one both give an empty string, which the constructor
// treats as missing.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {};
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::filesystem::path BoldBeside(const std::filesystem::path& regular) {
    return regular.parent_path() /
           (regular.stem().string() + "-Bold" + regular.extension().string());
}

// The start of a text for a log line: a paragraph of policy says nothing more.
std::string Quote(std::string_view text) {
    return Shortened(text, 40);
}

}  // namespace

// Neighbouring heights share one step, so a text whose size is animated reuses a few textures. For
// 100 px, log(100/24)/log(1.04) is 36.4, rounded to 36, and 24 * 1.04^36 gives 98.
int TextLineLadder(float lineHeightPx) {
    if (lineHeightPx <= kLadderBase) {
        return std::max(1, int(std::lround(lineHeightPx)));
    }
    const float steps = std::round(std::log(lineHeightPx / kLadderBase) / std::log(kLadderStep));
    return int(std::lround(kLadderBase * std::pow(kLadderStep, steps)));
}

TextCache::TextCache(SDL_Renderer& renderer, const std::filesystem::path& fontFile, Log& log,
                     int mostTextureSide)
    : renderer_(renderer), log_(log) {
    SDL_RendererInfo info{};
    // The struct starts zeroed, so a failed query leaves the limits at 0 and the default side
    // below applies.
    SDL_GetRendererInfo(&renderer_, &info);
    mostWidth_ = info.max_texture_width > 0 ? info.max_texture_width : kMaxImageSide;
    mostHeight_ = info.max_texture_height > 0 ? info.max_texture_height : kMaxImageSide;
    if (mostTextureSide > 0) {
        mostWidth_ = std::min(mostWidth_, mostTextureSide);
        mostHeight_ = std::min(mostHeight_, mostTextureSide);
    }
    std::filesystem::path regular = fontFile;
    regular_ = ReadFile(regular);
    if (regular_.empty()) {
        // Reassigning the path matters: the bold face is then looked for beside the file that was
        // really found.
        regular = std::filesystem::path(kSystemFontFolder) / fontFile.filename();
        regular_ = ReadFile(regular);
    }
    if (regular_.empty()) {
        log_.Error("font " + fontFile.string() + ": cannot open; texts are not drawn");
        return;
    }
    // A missing bold face is no error; FontFor then has the regular one emboldened.
    boldFace_ = ReadFile(BoldBeside(regular));
    if (boldFace_.empty()) {
        boldFace_ =
            ReadFile(std::filesystem::path(kSystemFontFolder) / BoldBeside(regular).filename());
    }
    // Sizes are asked for as line heights; measure the face once to convert.
    constexpr int kProbePoints = 100;
    UniqueFont probe(
        TTF_OpenFontRW(SDL_RWFromConstMem(regular_.data(), int(regular_.size())), 1, kProbePoints));
    if (!probe) {
        log_.Error("font " + regular.string() + ": " + TTF_GetError());
        // Empty bytes mark the cache as having no font: Get then returns early and never divides
        // by the unmeasured line skip.
        regular_.clear();
        return;
    }
    lineSkipPerPoint_ = float(TTF_FontLineSkip(probe.get())) / float(kProbePoints);
}

TextCache::~TextCache() = default;

TTF_Font* TextCache::FontFor(int linePx, bool bold) {
    // With a line skip of 1.17 px per point, 24 px asks for 20.5 and so 21 points. The font's real
    // line skip can thus differ from linePx, which is why blocks are scaled by the measured one.
    const int points = std::max(1, int(std::lround(float(linePx) / lineSkipPerPoint_)));
    for (Font& f : fonts_) {
        if (f.pointSize == points && f.bold == bold) {
            return f.font.get();
        }
    }
    const std::string& face = bold && !boldFace_.empty() ? boldFace_ : regular_;
    UniqueFont font(TTF_OpenFontRW(SDL_RWFromConstMem(face.data(), int(face.size())), 1, points));
    if (!font) {
        log_.Error(std::string("font: ") + TTF_GetError());
        return nullptr;
    }
    if (bold && boldFace_.empty()) {
        TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
    }
    if (fonts_.size() >= kKeptFonts) {
        // The font opened longest ago is closed, even if used recently, so a returned pointer
        // should not be held across later calls.
        fonts_.erase(fonts_.begin());
    }
    fonts_.push_back({points, bold, std::move(font)});
    return fonts_.back().font.get();
}

const TextCache::Block* TextCache::Get(std::string_view text, float lineHeightPx, bool bold,
                                       float wrapWidthPx, TextAlignment alignment) {
    // Written as a negation so that NaN is refused too.
    if (text.empty() || regular_.empty() || !(lineHeightPx >= 1)) {
        return nullptr;
    }
    const int linePx = TextLineLadder(lineHeightPx);
    const float scale = lineHeightPx / float(linePx);
    // Wrapping happens at the rendered size: 500 px wanted at line height 100 becomes 490 px at
    // step 98, keeping the proportions. 0 breaks only at newlines.
    const int wrapPx = wrapWidthPx > 0 ? std::max(1, int(std::lround(wrapWidthPx / scale))) : 0;
    const KeyView view{text, linePx, wrapPx, int(alignment), bold};
    if (auto it = blocks_.find(view); it != blocks_.end()) {
        it->second.lastUse = frame_;
        Block& block = it->second.block;
        // Heights on the same step share this block, so its scale is set anew at each lookup and
        // holds only until the next one for it.
        block.scale = lineHeightPx / float(block.lineSkip);
        return block.texture ? &block : nullptr;
    }
    Entry entry;
    int lineSkip = 1;
    UniqueSurface surface = Render(text, linePx, bold, wrapPx, alignment, lineSkip);
    if (surface) {
        entry.texture.reset(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
        if (!entry.texture) {
            Report("text '" + Quote(text) + "': " + SDL_GetError());
        }
    }
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
        // Drawn height is whole lines of the wanted line height.
        entry.block = {entry.texture.get(), surface->w, surface->h, lineSkip,
                       lineHeightPx / float(lineSkip)};
        ++rasterizations_;
    }
    // A failure is kept too, so that it is neither retried nor logged at every redraw.
    entry.lastUse = frame_;
    auto [it, inserted] = blocks_.emplace(
        Key{std::string(text), linePx, wrapPx, int(alignment), bold}, std::move(entry));
    return it->second.block.texture ? &it->second.block : nullptr;
}

UniqueSurface TextCache::Render(std::string_view text, int linePx, bool bold, int wrapPx,
                                TextAlignment alignment, int& lineSkip) {
    // Indexed by the value of TextAlignment, so the order must match that enum.
    static constexpr int kAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                     TTF_WRAPPED_ALIGN_RIGHT};
    const std::string owned(text);
    // A block larger than a texture holds is rendered smaller, the same lines at a smaller
    // size, and drawn scaled up. A few tries: wrapping makes the size only nearly proportional.
    for (int attempt = 0; attempt < 4; ++attempt) {
        TTF_Font* font = FontFor(linePx, bold);
        if (!font) {
            return nullptr;
        }
        // Alignment is state of the shared font, so it is set before each render.
        TTF_SetFontWrappedAlign(font, kAlign[int(alignment)]);
        UniqueSurface surface(TTF_RenderUTF8_Blended_Wrapped(
            font, owned.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrapPx)));
        if (!surface) {
            Report("text '" + Quote(text) + "': " + TTF_GetError());
            return nullptr;
        }
        // Taken from the font of this attempt, so after shrinking the caller's scale enlarges the
        // block back to the wanted height.
        lineSkip = std::max(1, TTF_FontLineSkip(font));
        if (surface->w <= mostWidth_ && surface->h <= mostHeight_) {
            return surface;
        }
        if (!reportedOversize_) {
            reportedOversize_ = true;
            log_.Warning("text '" + Quote(text) + "': " + std::to_string(surface->w) + "x" +
                         std::to_string(surface->h) + " px is larger than a texture holds (" +
                         std::to_string(mostWidth_) + "x" + std::to_string(mostHeight_) +
                         "); such texts are drawn scaled up");
        }
        // The 5 % margin absorbs uneven wrapping. A block 8192 px high with a limit of 4096
        // shrinks by 0.475: line height 98 becomes 46 and wrap width 490 becomes 232.
        const double shrink =
            0.95 * std::min(double(mostWidth_) / surface->w, double(mostHeight_) / surface->h);
        if (linePx <= 1) {
            break;
        }
        linePx = std::max(1, int(linePx * shrink));
        wrapPx = wrapPx > 0 ? std::max(1, int(wrapPx * shrink)) : 0;
    }
    Report("text '" + Quote(text) + "': too large for a texture at any size");
    return nullptr;
}

void TextCache::Report(const std::string& line) {
    // Each distinct line is logged once, even when its block was dropped and fails again later.
    if (reported_.insert(line).second) {
        log_.Error(line);
    }
}

void TextCache::Clear() {
    // Destroys the textures, so block pointers handed out earlier become invalid; fonts stay open.
    blocks_.clear();
}

void TextCache::EndFrame() {
    ++frame_;
    if (blocks_.size() <= kKeptBlocks) {
        return;
    }
    // Recently used blocks survive, so the count may stay above the threshold.
    std::erase_if(blocks_,
                  [this](const auto& kv) { return frame_ - kv.second.lastUse > kUnusedFrames; });
}

bool TextCache::DropUnusedFor(long frames) {
    // Works whatever the number of blocks; with 0 frames, those used since the last EndFrame
    // remain.
    return std::erase_if(blocks_, [this, frames](const auto& kv) {
               return frame_ - kv.second.lastUse > frames;
           }) > 0;
}

}  // namespace engine::sdl
