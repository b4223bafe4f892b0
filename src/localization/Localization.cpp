#include "localization/Localization.h"

#include <set>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Services.h"
#include "localization/LocalizationReader.h"

namespace GameStats {
namespace {

constexpr const char* kFallbackResource = "Localization/English.xml";

// Log lines already written; both are service state that lives as long as the tables.
std::set<std::string>& ReportedLines() {
    static std::set<std::string> lines;
    return lines;
}

void LogOnce(engine::Log& log, engine::Log::Level level, const std::string& line) {
    if (ReportedLines().insert(line).second) {
        log.Write(level, line);
    }
}

}  // namespace

std::string Localization::DetectLanguage() {
    auto& engine = engine::Services::Current();
    std::string name = engine.platform().SystemLanguage();
    if (!engine::Platform::IsKnownLanguageName(name)) {
        // Never let an odd value reach a resource path.
        LogOnce(engine.log(), engine::Log::Level::Warning,
                "Unknown system language \"" + name + "\"; using \"Unknown\"");
        name = "Unknown";
    }
    return name;
}

void Localization::LoadLanguage() {
    phrases = {};
    menu = {};
    auto& engine = engine::Services::Current();
    auto& assets = engine.assets();
    std::string resource = "Localization/" + DetectLanguage() + ".xml";
    engine::TextAssetRef text = assets.Resource(resource);
    if (!text) {
        // Not an error (an unknown language ends here too), but worth one line.
        LogOnce(engine.log(), engine::Log::Level::Debug,
                "No " + resource + "; the tables come from " + kFallbackResource);
        resource = kFallbackResource;
        text = assets.Resource(resource);
    }
    if (!text) {
        throw LocalizationError(resource, 0, 0, "the resource is missing");
    }
    ReadLocalization(text->text, resource, phrases, menu);
}

bool IsRussianLanguage(const std::string& languageName) {
    return languageName == "Russian" || languageName == "Ukrainian";
}

void ReportLocalizationError(const LocalizationError& error, engine::Log& log) {
    LogOnce(log, engine::Log::Level::Error, std::string("Localization: ") + error.what());
}

}  // namespace GameStats
