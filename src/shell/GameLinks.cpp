/*
 * Finds the address of a link and opens it. SettingOf maps the link, and whether the game runs in
 * a page, to a place in settings.json and a built-in fallback; LinkAddress looks that place up on
 * each call, and OpenLink hands the result to the platform. A lookup that fails logs an error and
 * returns the fallback, so callers have no failure to handle.
 */
#include "shell/GameLinks.h"

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Services.h"

namespace shell {
namespace {

struct LinkSetting {
    const char* group;  // "" for a top-level key
    const char* key;
    const char* fallback;
};

LinkSetting SettingOf(GameLink link, bool inPage) {
    switch (link) {
        case GameLink::PrivacyPolicy:
            // A page shows the policy the web build carries beside the game.
            if (inPage) {
                return {"page", "privacyPolicy", "privacy.html"};
            }
            return {"", "privacyPolicy", "https://eggchute.example/privacy"};
        case GameLink::ThisGame:
            return {"store", "thisGame", "market://details?id=com.eggchute.game"};
        case GameLink::OtherGame:
            return {"store", "otherGame", "market://details?id=com.eggchute.balloons"};
        case GameLink::AllGames:
            return {"store", "allGames", "market://search?q=pub:Eggchute%20Team"};
    }
    return {"", "", ""};
}

}  // namespace

std::string LinkAddress(const engine::Services& engine, GameLink link) {
    const LinkSetting setting = SettingOf(link, engine.platform().inPage());
    // Used in the log only: "settings.json: store.thisGame", or "settings.json: privacyPolicy" for
    // a top-level key.
    const std::string place = std::string("settings.json: ") +
                              (*setting.group ? setting.group + std::string(".") : "") +
                              setting.key;
    const engine::TextAssetRef file = engine.assets().Text("settings.json");
    if (!file) {
        engine.log().Error("settings.json is missing; using the built-in links");
        return setting.fallback;
    }
    // Parsed without exceptions and with comments allowed: a syntax error comes back as a
    // discarded value, which has to be tested before the lookup.
    const nlohmann::json settings = nlohmann::json::parse(file->text, nullptr, false, true);
    const nlohmann::json* node = &settings;
    if (settings.is_discarded()) {
        engine.log().Error("settings.json is not valid JSON; using the built-in links");
        return setting.fallback;
    }
    if (*setting.group) {
        // On a root that is not an object find gives end(), so `node` becomes null and the
        // fallback at the end is used.
        auto group = settings.find(setting.group);
        node = group != settings.end() ? &*group : nullptr;
    }
    // Catches a group that is, say, a string, and for a top-level key a root that is not an
    // object.
    if (node && node->is_object()) {
        if (auto value = node->find(setting.key); value != node->end() && value->is_string()) {
            return value->get<std::string>();
        }
    }
    engine.log().Error(place + " is missing or not a string; using " + setting.fallback);
    return setting.fallback;
}

void OpenLink(const engine::Services& engine, GameLink link) {
    engine.platform().OpenURL(LinkAddress(engine, link), engine.log());
}

}  // namespace shell
