// System language: the game's language names and the mapping from POSIX locale codes.
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/Platform.h"

namespace engine {

namespace {

// The names as the game spells them; the game's resource file names are built from them.
constexpr std::string_view kLanguageNames[] = {"Afrikaans",
                                               "Arabic",
                                               "Basque",
                                               "Belarusian",
                                               "Bulgarian",
                                               "Catalan",
                                               "Chinese",
                                               "Czech",
                                               "Danish",
                                               "Dutch",
                                               "English",
                                               "Estonian",
                                               "Faroese",
                                               "Finnish",
                                               "French",
                                               "German",
                                               "Greek",
                                               "Hebrew",
                                               "Hungarian",
                                               "Icelandic",
                                               "Indonesian",
                                               "Italian",
                                               "Japanese",
                                               "Korean",
                                               "Latvian",
                                               "Lithuanian",
                                               "Norwegian",
                                               "Polish",
                                               "Portuguese",
                                               "Romanian",
                                               "Russian",
                                               "SerboCroatian",
                                               "Slovak",
                                               "Slovenian",
                                               "Spanish",
                                               "Swedish",
                                               "Thai",
                                               "Turkish",
                                               "Ukrainian",
                                               "Vietnamese",
                                               "ChineseSimplified",
                                               "ChineseTraditional",
                                               "Unknown"};
// Catches an entry lost or added by an edit, and also a missing comma, which would silently join
// two neighbouring names into one.
static_assert(std::size(kLanguageNames) == 43);

// Pairs a language code with a spelling from kLanguageNames. Nothing checks that the two tables
// agree, so a name added here must be spelled as it is there. Several codes may share one name.
struct CodeName {
    std::string_view code;
    std::string_view name;
};

// ISO 639-1 codes (and the old codes some systems still report: iw, in).
constexpr CodeName kCodes[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},     {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},    {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},         {"en", "English"},    {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},     {"de", "German"},        {"el", "Greek"},
    {"he", "Hebrew"},        {"iw", "Hebrew"},     {"hu", "Hungarian"},     {"is", "Icelandic"},
    {"id", "Indonesian"},    {"in", "Indonesian"}, {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},        {"lv", "Latvian"},    {"lt", "Lithuanian"},    {"nb", "Norwegian"},
    {"nn", "Norwegian"},     {"no", "Norwegian"},  {"pl", "Polish"},        {"pt", "Portuguese"},
    {"ro", "Romanian"},      {"ru", "Russian"},    {"hr", "SerboCroatian"}, {"sr", "SerboCroatian"},
    {"bs", "SerboCroatian"}, {"sk", "Slovak"},     {"sl", "Slovenian"},     {"es", "Spanish"},
    {"sv", "Swedish"},       {"th", "Thai"},       {"tr", "Turkish"},       {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},
};

// ASCII only and independent of the C locale, so codes and names compare the same whatever
// language the process runs in. Other bytes pass through unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// The length test keeps the index within both strings, and it makes this a whole match: "en" does
// not equal "eng".
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

// The table's own spelling of a name given in any case, "french" becoming "French", or an empty
// view when it is not listed. The view points at static text, so it outlives the argument.
std::string_view CanonicalName(std::string_view name) {
    for (std::string_view known : kLanguageNames) {
        if (EqualsIgnoreCase(known, name)) {
            return known;
        }
    }
    return {};
}

// Chinese is the one language whose script depends on the territory (or an explicit script).
std::string_view ChineseVariant(std::string_view rest) {
    // The argument is a territory or a script, whichever LanguageFromLocale kept. Anything else,
    // including an empty one from a bare "zh", ends up as plain "Chinese".
    for (std::string_view simplified : {"cn", "sg", "hans"}) {
        if (EqualsIgnoreCase(rest, simplified)) {
            return "ChineseSimplified";
        }
    }
    for (std::string_view traditional : {"tw", "hk", "mo", "hant"}) {
        if (EqualsIgnoreCase(rest, traditional)) {
            return "ChineseTraditional";
        }
    }
    return "Chinese";
}

}  // namespace

// Traced for "pt_BR.UTF-8": the codeset is cut off, "pt" is split from "BR", and the table gives
// "Portuguese". Codes it does not list, such as the "C" locale, give "Unknown".
std::string Platform::LanguageFromLocale(std::string_view locale) {
    // "ll_TT.CODESET@modifier" (POSIX) or "ll-TT" (BCP 47); only ll and TT matter.
    const std::size_t cut = locale.find_first_of(".@");
    // Cut before looking for the separator: in "en.UTF-8" the hyphen of the codeset would
    // otherwise end the language, leaving "en.UTF".
    if (cut != std::string_view::npos) {
        locale = locale.substr(0, cut);
    }
    const std::size_t sep = locale.find_first_of("_-");
    const std::string_view language = locale.substr(0, sep);
    // Without a separator the offset npos + 1 would wrap to 0 and hand back the whole locale as
    // the territory, hence the separate case.
    std::string_view rest =
        sep == std::string_view::npos ? std::string_view{} : locale.substr(sep + 1);
    if (const std::size_t next = rest.find_first_of("_-"); next != std::string_view::npos) {
        // zh-Hant-TW: the script decides before the territory.
        const std::string_view script = rest.substr(0, next);
        // Four letters mark a script. A part of another length is skipped in favour of what
        // follows it, so "zh-yue-HK" leaves "HK" and is read as traditional.
        rest = script.size() == 4 ? script : rest.substr(next + 1);
    }
    // Must come before the table lookup, since kCodes has no entry for "zh".
    if (EqualsIgnoreCase(language, "zh")) {
        return std::string(ChineseVariant(rest));
    }
    for (const CodeName& entry : kCodes) {
        if (EqualsIgnoreCase(language, entry.code)) {
            return std::string(entry.name);
        }
    }
    return "Unknown";
}

// Accepts names in any case but no locale codes. "Unknown" is in the table, so it counts as a
// known name too.
bool Platform::IsKnownLanguageName(std::string_view name) {
    return !CanonicalName(name).empty();
}

// True for "german" by its name and for "de_AT" by its code. A locale that maps to "Unknown" does
// not count as naming a language.
bool Platform::NamesALanguage(std::string_view nameOrLocale) {
    return IsKnownLanguageName(nameOrLocale) || LanguageFromLocale(nameOrLocale) != "Unknown";
}

// A non-empty override decides alone: if it is neither a name nor a locale with a listed language,
// the answer is "Unknown" and the environment is not consulted.
std::string Platform::SystemLanguage() const {
    if (!languageOverride_.empty()) {
        // Names are tried first because LanguageFromLocale understands codes only: it would turn
        // "Norwegian" into "Unknown".
        if (const std::string_view known = CanonicalName(languageOverride_); !known.empty()) {
            return std::string(known);
        }
        return LanguageFromLocale(languageOverride_);
    }
    // POSIX precedence: the first of these that is set names the messages locale.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string is treated as unset. The first one with content
        // settles it even when its language is not listed: LC_ALL=C with LANG=de_DE gives
        // "Unknown", not "German".
        if (value && *value) {
            return LanguageFromLocale(value);
        }
    }
    return "Unknown";
}

}  // namespace engine
