#include "engine/sdl/TextCache.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace engine::sdl {
namespace {

constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";
constexpr std::size_t kKeptFonts = 24;
// Line heights up to this many pixels render exactly; above it they step by kLadderStep.
constexpr float kLadderBase = 24;
constexpr float kLadderStep = 1.04f;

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

}  // namespace

int TextLineLadder(float lineHeightPx) {
    if (lineHeightPx <= kLadderBase) {
        return std::max(1, int(std::lround(lineHeightPx)));
    }
    const float steps = std::round(std::log(lineHeightPx / kLadderBase) / std::log(kLadderStep));
    return int(std::lround(kLadderBase * std::pow(kLadderStep, steps)));
}

TextCache::TextCache(SDL_Renderer& renderer, const std::filesystem::path& fontFile, Log& log)
    : renderer_(renderer), log_(log) {
    std::filesystem::path regular = fontFile;
    regular_ = ReadFile(regular);
    if (regular_.empty()) {
        regular = std::filesystem::path(kSystemFontFolder) / fontFile.filename();
        regular_ = ReadFile(regular);
    }
    if (regular_.empty()) {
        log_.Error("font " + fontFile.string() + ": cannot open; texts are not drawn");
        return;
    }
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
        regular_.clear();
        return;
    }
    lineSkipPerPoint_ = float(TTF_FontLineSkip(probe.get())) / float(kProbePoints);
}

TextCache::~TextCache() = default;

TTF_Font* TextCache::FontFor(int linePx, bool bold) {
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
        fonts_.erase(fonts_.begin());
    }
    fonts_.push_back({points, bold, std::move(font)});
    return fonts_.back().font.get();
}

const TextCache::Block* TextCache::Get(std::string_view text, float lineHeightPx, bool bold,
                                       float wrapWidthPx, TextAlignment alignment) {
    if (text.empty() || regular_.empty() || !(lineHeightPx >= 1)) {
        return nullptr;
    }
    const int linePx = TextLineLadder(lineHeightPx);
    const float scale = lineHeightPx / float(linePx);
    const int wrapPx = wrapWidthPx > 0 ? std::max(1, int(std::lround(wrapWidthPx / scale))) : 0;
    const KeyView view{text, linePx, wrapPx, int(alignment), bold};
    if (auto it = blocks_.find(view); it != blocks_.end()) {
        it->second.lastUse = frame_;
        Block& block = it->second.block;
        block.scale = lineHeightPx / float(block.lineSkip);
        return &it->second.block;
    }
    TTF_Font* font = FontFor(linePx, bold);
    if (!font) {
        return nullptr;
    }
    static constexpr int kAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                     TTF_WRAPPED_ALIGN_RIGHT};
    TTF_SetFontWrappedAlign(font, kAlign[int(alignment)]);
    const std::string owned(text);
    UniqueSurface surface(TTF_RenderUTF8_Blended_Wrapped(
        font, owned.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrapPx)));
    if (!surface) {
        log_.Error("text '" + owned + "': " + TTF_GetError());
        return nullptr;
    }
    Entry entry;
    entry.texture.reset(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
    if (!entry.texture) {
        log_.Error("text '" + owned + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    // Drawn height is whole lines of the wanted line height.
    const int lineSkip = std::max(1, TTF_FontLineSkip(font));
    entry.block = {entry.texture.get(), surface->w, surface->h, lineSkip,
                   lineHeightPx / float(lineSkip)};
    entry.lastUse = frame_;
    ++rasterizations_;
    auto [it, inserted] =
        blocks_.emplace(Key{owned, linePx, wrapPx, int(alignment), bold}, std::move(entry));
    return &it->second.block;
}

void TextCache::Clear() {
    blocks_.clear();
}

void TextCache::EndFrame() {
    ++frame_;
    if (blocks_.size() <= kKeptBlocks) {
        return;
    }
    std::erase_if(blocks_,
                  [this](const auto& kv) { return frame_ - kv.second.lastUse > kUnusedFrames; });
}

}  // namespace engine::sdl
