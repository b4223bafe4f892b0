#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

// System language, links and quitting.
class Platform {
public:
    // The language name list the game uses ("Russian", "English", ..., "Unknown").
    static std::string LanguageFromLocale(std::string_view locale);  // "ru_RU.UTF-8" -> "Russian"
    static bool IsKnownLanguageName(std::string_view name);
    // A language name or a locale code of a known language ("Unknown" itself included).
    static bool NamesALanguage(std::string_view nameOrLocale);

    // `--lang NAME` wins; else LC_ALL, LC_MESSAGES, LANG.
    void SetLanguageOverride(std::string name) { languageOverride_ = std::move(name); }
    std::string SystemLanguage() const;

    // Opens http, https and store-scheme links with the desktop's opener (argv, no shell);
    // other schemes are refused and logged. Headless: only logged and recorded.
    using UrlOpener = std::function<bool(const std::string& url)>;
    void SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }
    bool OpenURL(std::string_view url, Log& log);
    const std::string& lastOpenedUrl() const { return lastUrl_; }
    static bool IsAllowedUrl(std::string_view url);

    void Quit() { quitRequested_ = true; }         // orderly exit at the end of the frame
    void CancelQuit() { quitRequested_ = false; }  // a host that cannot quit (the web page)
    bool quitRequested() const { return quitRequested_; }

private:
    bool SpawnOpener(const std::string& url, Log& log);
    void ReapOpeners();
    std::string languageOverride_;
    UrlOpener opener_;
    std::string lastUrl_;
    bool quitRequested_ = false;
    std::vector<int> openers_;  // desktop opener processes not yet reaped
};

}  // namespace engine
