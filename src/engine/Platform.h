#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
    // other schemes are refused and logged. Headless: only logged and recorded. The same link
    // again within kLinkRepeatSeconds of the clock is not opened again (a burst of clicks
    // started a browser each).
    using UrlOpener = std::function<bool(const std::string& url)>;
    void SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }
    bool OpenURL(std::string_view url, Log& log);
    // Seconds of real time; the engine gives its own clock, so headless runs stay repeatable.
    void SetClock(std::function<double()> realSeconds) { clock_ = std::move(realSeconds); }
    static constexpr double kLinkRepeatSeconds = 1.0;
    const std::string& lastOpenedUrl() const { return lastUrl_; }
    static bool IsAllowedUrl(std::string_view url);

    // In a browser page (the host says so): the store scheme cannot open there, and a page of
    // the game's own site opens by its plain name ("privacy.html"), beside the game.
    void SetInPage(bool inPage) { inPage_ = inPage; }
    bool inPage() const { return inPage_; }
    static bool IsSitePage(std::string_view url);

    // A short buzz of the device in the player's hands: the host's vibrator (controller rumble
    // on the desktop, the Vibration API in a browser), or nothing without one. Logged.
    using Vibrator = std::function<void(int milliseconds)>;
    void SetVibrator(Vibrator vibrator) { vibrator_ = std::move(vibrator); }
    bool hasVibrator() const { return static_cast<bool>(vibrator_); }
    void Vibrate(int milliseconds, Log& log);

    // Whether the player has keys to press: not on a phone, nor in a browser whose only
    // pointer is a finger; the host says which.
    void SetHasKeyboard(bool hasKeyboard) { hasKeyboard_ = hasKeyboard; }
    bool hasKeyboard() const { return hasKeyboard_; }

    // A recorded run the player asked to watch ("last" or "best" of the kept ones): the host
    // takes the request after the frame and shows the run in a game of its own.
    void RequestWatch(std::string which) { watchRequest_ = std::move(which); }
    std::optional<std::string> TakeWatchRequest() { return std::exchange(watchRequest_, {}); }

    // Hands a replay's code to the player: the desktop's clipboard, the page's share sheet or
    // clipboard (as a link). False when the host has nowhere to put it; headless: only logged.
    using Sharer = std::function<bool(const std::string& code)>;
    void SetSharer(Sharer sharer) { sharer_ = std::move(sharer); }
    bool Share(const std::string& code, Log& log);

    void Quit() { quitRequested_ = true; }         // orderly exit at the end of the frame
    void CancelQuit() { quitRequested_ = false; }  // a host that cannot quit (the web page)
    bool quitRequested() const { return quitRequested_; }
    // True once: the first time it is asked while a quit is requested (the engine saves then).
    // A quit cancelled and asked for again is not the first.
    bool TakeFirstQuit() {
        if (!quitRequested_ || quitTaken_) {
            return false;
        }
        quitTaken_ = true;
        return true;
    }

private:
    bool SpawnOpener(const std::string& url, Log& log);
    void ReapOpeners();
    std::string languageOverride_;
    UrlOpener opener_;
    Vibrator vibrator_;
    Sharer sharer_;
    std::optional<std::string> watchRequest_;
    std::function<double()> clock_;
    std::string lastUrl_;
    double lastUrlAt_ = 0;
    bool quitRequested_ = false;
    bool quitTaken_ = false;
    bool inPage_ = false;
#if defined(__ANDROID__)
    bool hasKeyboard_ = false;
#else
    bool hasKeyboard_ = true;
#endif
    std::vector<int> openers_;  // desktop opener processes not yet reaped
};

}  // namespace engine
