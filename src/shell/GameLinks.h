#pragma once

#include <string>

namespace engine {
class Services;
}

namespace shell {

// The addresses the game opens, from assets/settings.json.
enum class GameLink { PrivacyPolicy, ThisGame, OtherGame, AllGames };

// The configured address; a missing or malformed setting falls back to the built-in address
// of the same link (logged).
std::string LinkAddress(const engine::Services& engine, GameLink link);

// Opens the link through the platform (a browser or the app store).
void OpenLink(const engine::Services& engine, GameLink link);

}  // namespace shell
