/*
 * Turns the system language into a resource path and fills the engine's shared phrase and menu
 * tables from it. LoadLanguage has to run before MenuText can find a label. Failures come back as
 * values, which a caller can pass to ReportLocalizationError; every log line here goes through one
 * set that drops repeats.
 */
#include "localization/Localization.h"

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Services.h"
#include "localization/LocalizationReader.h"

namespace GameStats {
namespace {

constexpr const char* kFallbackResource = "Localization/English.xml";

void LogOnce(const engine::Services& engine, engine::Log::Level level, const std::string& line,
             engine::SourceLocation where = engine::SourceLocation::current()) {
    // The text alone is the key: insert reports true only the first time, so a repeat is dropped
    // even at another level or from another place.
    if (Localization::Of(engine).reported.insert(line).second) {
        engine.log().Write(level, line, where);
    }
}

}  // namespace

Localization& Localization::Of(const engine::Services& engine) {
    return engine.state<Localization>();
}

std::string Localization::DetectLanguage(const engine::Services& engine) {
    std::string name = engine.platform().SystemLanguage();
    if (!engine::Platform::IsKnownLanguageName(name)) {
        // Never let an odd value reach a resource path.
        LogOnce(engine, engine::Log::Level::Warning,
                "Unknown system language \"" + name + "\"; using \"Unknown\"");
        name = "Unknown";
    }
    return name;
}

std::optional<LocalizationError> Localization::LoadLanguage(const engine::Services& engine) {
    Localization& tables = Of(engine);
    // The reader fails on a key that is already present, so loading again into full tables would
    // report duplicates.
    tables.phrases = {};
    tables.menu = {};
    auto& assets = engine.assets();
    std::string resource = "Localization/" + DetectLanguage(engine) + ".xml";
    engine::TextAssetRef text = assets.Resource(resource);
    if (!text) {
        // Not an error (an unknown language ends here too), but worth one line.
        LogOnce(engine, engine::Log::Level::Debug,
                "No " + resource + "; the tables come from " + kFallbackResource);
        // Renamed along with the text, so an error names the file really read.
        resource = kFallbackResource;
        text = assets.Resource(resource);
    }
    if (!text) {
        return LocalizationError(resource, 0, 0, "the resource is missing");
    }
    try {
        ReadLocalization(text->text, resource, tables.phrases, tables.menu);
    } catch (const LocalizationError& error) {
        return error;
    }
    return std::nullopt;
}

std::string MenuText(const engine::Services& engine, const std::string& name) {
    const auto& table = Localization::Of(engine).menu;
    const auto it = table.find(name);
    // A missing label and one with empty text look the same to the caller.
    return it == table.end() ? std::string() : it->second;
}

bool IsRussianLanguage(const std::string& languageName) {
    return languageName == "Russian" || languageName == "Ukrainian";
}

void ReportLocalizationError(const LocalizationError& error, const engine::Services& engine,
                             engine::SourceLocation where) {
    LogOnce(engine, engine::Log::Level::Error, std::string("Localization: ") + error.what(), where);
}

}  // namespace GameStats
