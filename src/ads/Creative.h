#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class Services;
}

namespace ads {

enum class CreativeKind { Banner, Interstitial };

// A house ad: its picture (under sprites/), its caption in the player's language and the
// response text the service reports for it.
struct Creative {
    std::string sprite;
    std::string caption;
    std::string responseInfo;
};

// Reads assets/ads/creatives.json for a unit; nullopt when the unit serves nothing (unknown
// or empty id, wrong format, missing picture). Safe to call off the main thread.
std::optional<Creative> ReadCreative(const std::filesystem::path& assets, const std::string& unit,
                                     CreativeKind kind, bool russian);

std::string HouseBannerSprite(const engine::Services& engine);
// The banner caption for the current language (main thread).
std::string HouseCaption(const engine::Services& engine, CreativeKind kind);

}  // namespace ads
