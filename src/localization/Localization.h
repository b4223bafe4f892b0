#pragma once

#include <map>
#include <string>

#include "localization/LocalizationError.h"

namespace engine {
class Log;
}

namespace GameStats {

// The device's language and the tables read from "Localization/<Language>.xml".
struct Localization {
    // The rabbit's line for a score, and labels keyed by scene object name; both hold the
    // content of the last LoadLanguage (empty before the first).
    static inline std::map<int, std::string> phrases;
    static inline std::map<std::string, std::string> menu;

    // The system language's name from the engine's list ("Russian", "English", ...,
    // "Unknown"); a name outside the list reads as "Unknown" (logged once).
    static std::string DetectLanguage();
    // Empties both tables, then reads the resource of the current language, or
    // "Localization/English.xml" when there is none. Throws LocalizationError when the English
    // resource is missing or the resource is malformed; what was read before the fault stays.
    static void LoadLanguage();
};

// The rule most language choices share: Russian texts and pictures for "Russian" and
// "Ukrainian", English ones for every other name.
bool IsRussianLanguage(const std::string& languageName);

// Writes a failed load to the error log with its resource and place, once per distinct
// failure, so a broken resource does not repeat in every scene that loads the tables.
void ReportLocalizationError(const LocalizationError& error, engine::Log& log);

}  // namespace GameStats
