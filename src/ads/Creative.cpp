/*
 * Picks house ads out of one JSON file, which is read afresh on each call and not cached.
 * ReadCreative goes from unit id to ad kind to that kind's entry, and takes the path and language
 * as arguments so that a worker can run it. The two House functions go straight to the entry of a
 * kind and ask the engine for the rest.
 */
#include "ads/Creative.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/Platform.h"
#include "engine/Services.h"
#include "localization/Localization.h"

namespace ads {
namespace {

constexpr const char* kCreativesFile = "ads/creatives.json";

nlohmann::json ReadCreatives(const std::filesystem::path& assets) {
    std::ifstream in(assets / kCreativesFile);
    // A missing file gives a null value and a malformed one a discarded value; neither is an
    // object, so the callers' is_object checks cover both.
    if (!in) {
        return {};
    }
    return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
}

const char* KindName(CreativeKind kind) {
    return kind == CreativeKind::Banner ? "banner" : "interstitial";
}

// A caption missing in the chosen language comes back empty, with no fall back to the other.
std::string Caption(const nlohmann::json& entry, bool russian) {
    const auto& captions = entry.value("caption", nlohmann::json::object());
    return captions.value(russian ? "ru" : "en", std::string());
}

}  // namespace

std::optional<Creative> ReadCreative(const std::filesystem::path& assets, const std::string& unit,
                                     CreativeKind kind, bool russian) {
    const nlohmann::json creatives = ReadCreatives(assets);
    if (unit.empty() || !creatives.is_object()) {
        return std::nullopt;
    }
    const auto units = creatives.value("units", nlohmann::json::object());
    // The id must be listed under the requested kind: one listed as "banner" but asked for as an
    // interstitial serves nothing.
    if (!units.is_object() || units.value(unit, std::string()) != KindName(kind)) {
        return std::nullopt;
    }
    const auto entry = creatives.value(KindName(kind), nlohmann::json::object());
    Creative creative{entry.value("sprite", std::string()), Caption(entry, russian),
                      std::string("house ad '") + KindName(kind) + "' for unit " + unit};
    // Checked here so that a missing picture becomes a failed load, not an empty ad on screen.
    if (creative.sprite.empty() || !std::filesystem::exists(assets / "sprites" / creative.sprite)) {
        return std::nullopt;
    }
    return creative;
}

std::string HouseBannerSprite(const engine::Services& engine) {
    const auto creatives = ReadCreatives(engine.assets().root());
    if (!creatives.is_object()) {
        return {};
    }
    return creatives.value("banner", nlohmann::json::object()).value("sprite", std::string());
}

std::string HouseCaption(const engine::Services& engine, CreativeKind kind) {
    const auto creatives = ReadCreatives(engine.assets().root());
    if (!creatives.is_object()) {
        return {};
    }
    return Caption(creatives.value(KindName(kind), nlohmann::json::object()),
                   GameStats::IsRussianLanguage(engine.platform().SystemLanguage()));
}

}  // namespace ads
