/*
 * Vets links and hands accepted ones to an opener, and passes vibration and share requests to host
 * callbacks. OpenURL is the main path: the scheme or page-name test, then a comparison with the
 * last link and its time, then the host's opener, or a spawned xdg-open when none is set. Process
 * ids of spawned openers stay in openers_, and each later spawn first collects those that have
 * finished.
 */
#include "engine/Platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/Log.h"

extern char** environ;

namespace engine {

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool HasSchemeIgnoreCase(std::string_view url, std::string_view scheme) {
    if (url.size() <= scheme.size() || url[scheme.size()] != ':') {
        return false;
    }
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        if (Lower(url[i]) != scheme[i]) {
            return false;
        }
    }
    return true;
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Log lines must not carry the control characters a refused link may hold.
std::string Printable(std::string_view url) {
    std::string out(url.substr(0, 200));
    for (char& c : out) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = '?';
        }
    }
    return out;
}

}  // namespace

bool Platform::IsAllowedUrl(std::string_view url) {
    for (char c : url) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == ' ') {
            return false;
        }
    }
    if (HasSchemeIgnoreCase(url, "http") || HasSchemeIgnoreCase(url, "https")) {
        const std::size_t colon = url.find(':');
        // Something must follow "//", or there is no host to open.
        return url.substr(colon + 1, 2) == "//" && url.size() > colon + 3;
    }
    return HasSchemeIgnoreCase(url, "market") && url.size() > 7;
}

bool Platform::IsSitePage(std::string_view url) {
    const std::size_t end = url.find('?');
    const std::string_view name = url.substr(0, end);
    // With no '?', end + 1 would wrap to 0 and take the whole link as the query, whose dot would
    // then refuse "privacy.html".
    const std::string_view query = end == std::string_view::npos ? "" : url.substr(end + 1);
    const auto plain = [](std::string_view text, std::string_view more) {
        for (char c : text) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && more.find(c) == more.npos) {
                return false;
            }
        }
        return true;
    };
    constexpr std::string_view kPage = ".html";
    // No slash, colon or second dot gets through, so "../a.html" and "a/b.html" are refused and
    // the name stays beside the game. ".html" alone fails the size test.
    return name.size() > kPage.size() && name.substr(name.size() - kPage.size()) == kPage &&
           plain(name.substr(0, name.size() - kPage.size()), "_-") && plain(query, "=&_-");
}

void Platform::Vibrate(int milliseconds, Log& log) {
    log.Debug("Vibrate " + std::to_string(milliseconds) + " ms");
    if (vibrator_) {
        vibrator_(milliseconds);
    }
}

bool Platform::Share(const std::string& code, Log& log) {
    log.Debug("Share: a replay code of " + std::to_string(code.size()) + " characters");
    return sharer_ ? sharer_(code) : !code.empty();
}

bool Platform::OpenURL(std::string_view url, Log& log) {
    const bool allowed =
        inPage_ ? IsSitePage(url) || (IsAllowedUrl(url) && !HasSchemeIgnoreCase(url, "market"))
                : IsAllowedUrl(url);
    if (!allowed) {
        log.Warning("OpenURL refused: " + Printable(url));
        return false;
    }
    const double now = clock_ ? clock_() : SteadySeconds();
    // A repeat does not renew lastUrlAt_, so the window runs from the accepted request: after one
    // at 0.0 s, a click at 0.6 is dropped and one at 1.1 opens.
    if (url == lastUrl_ && now - lastUrlAt_ < kLinkRepeatSeconds) {
        log.Debug("OpenURL " + lastUrl_ + " again within a second: already opening");
        return true;
    }
    lastUrl_.assign(url);
    lastUrlAt_ = now;
    // Headless runs open nothing; the log line is how the driver sees the link.
    log.Debug("OpenURL " + lastUrl_);
    if (opener_) {
        return opener_(lastUrl_);
    }
    return SpawnOpener(lastUrl_, log);
}

#ifdef __EMSCRIPTEN__
// A page has no programs to start: the web host sets an opener that asks the browser.
bool Platform::SpawnOpener(const std::string&, Log& log) {
    log.Error("OpenURL: no opener in this page");
    return false;
}

void Platform::ReapOpeners() {}
#else
bool Platform::SpawnOpener(const std::string& url, Log& log) {
    // Finished children stay as zombies until waited for, so each spawn clears the earlier ones.
    ReapOpeners();
    // argv straight to the opener: the link never passes through a shell.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns its error number instead of setting errno, hence strerror(rc). Zero
    // means only that the process started, not that the link opened.
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        log.Error("OpenURL: cannot start xdg-open: " + std::string(std::strerror(rc)));
        return false;
    }
    openers_.push_back(pid);
    return true;
}

void Platform::ReapOpeners() {
    std::erase_if(openers_, [](int pid) {
        int status = 0;
        // WNOHANG gives 0 for a child still running, which keeps its id in the list; ECHILD means
        // there is nothing left to wait for, so the id goes.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        return done == pid || (done < 0 && errno == ECHILD);
    });
}
#endif

}  // namespace engine
