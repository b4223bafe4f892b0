#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/Log.h"
#include "localization/LocalizationError.h"

namespace engine {
class Services;
}  // namespace engine

namespace GameStats {

// The device's language and the tables read from "Localization/<Language>.xml": one set per
// engine (a slot of Services::state), reached with Localization::Of.
struct Localization {
    // The rabbit's line for a score, and labels keyed by scene object name; both hold the
    // content of the last LoadLanguage (empty before the first).
    std::map<int, std::string> phrases;
    std::map<std::string, std::string> menu;
    // Log lines already written, so a broken resource does not repeat in every scene.
    std::set<std::string> reported;

    static Localization& Of(const engine::Services& engine);

    // The system language's name from the engine's list ("Russian", "English", ...,
    // "Unknown"); a name outside the list reads as "Unknown" (logged once).
    static std::string DetectLanguage(const engine::Services& engine);
    // Empties both tables, then reads the resource of the current language, or
    // "Localization/English.xml" when there is none. Nothing on success; the failure when the
    // English resource is missing or the resource is malformed, with what was read before the
    // fault kept. Nothing is thrown out of here.
    [[nodiscard]] static std::optional<LocalizationError> LoadLanguage(
        const engine::Services& engine);
};

// A label of the menu table by its name; empty when the table lacks it.
std::string MenuText(const engine::Services& engine, const std::string& name);

// The rule most language choices share: Russian texts and pictures for "Russian" and
// "Ukrainian", English ones for every other name.
bool IsRussianLanguage(const std::string& languageName);

// Writes a failed load to the error log with its resource and place, once per distinct
// failure, so a broken resource does not repeat in every scene that loads the tables.
// The line carries the caller's place.
void ReportLocalizationError(const LocalizationError& error, const engine::Services& engine,
                             engine::SourceLocation where = engine::SourceLocation::current());

}  // namespace GameStats
