// System language, links and the log ring.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Platform.h"

namespace coretest {
namespace {

TEST(PlatformTest, LocalesMapToTheGamesLanguageNames) {
    // The language code decides, with the encoding after "." and the modifier after "@" ignored,
    // and "-" works like "_". For Chinese the region or script counts as well: CN and SG give
    // simplified, TW, HK and Hant traditional, and a bare "zh" plain Chinese. A full word such as
    // "english" is no locale.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ru_RU.UTF-8", "Russian"},
        {"uk_UA", "Ukrainian"},
        {"be_BY.UTF-8", "Belarusian"},
        {"en_US.UTF-8", "English"},
        {"en", "English"},
        {"de_DE@euro", "German"},
        {"pt-BR", "Portuguese"},
        {"sr_RS@latin", "SerboCroatian"},
        {"bs_BA", "SerboCroatian"},
        {"hr_HR", "SerboCroatian"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh_TW", "ChineseTraditional"},
        {"zh_HK.UTF-8", "ChineseTraditional"},
        {"zh", "Chinese"},
        {"zh-Hant-TW", "ChineseTraditional"},
        {"nb_NO", "Norwegian"},
        {"nn_NO", "Norwegian"},
        {"no", "Norwegian"},
        {"iw_IL", "Hebrew"},
        {"fo_FO", "Faroese"},
        {"eu_ES", "Basque"},
        {"C", "Unknown"},
        {"POSIX", "Unknown"},
        {"C.UTF-8", "Unknown"},
        {"", "Unknown"},
        {"xx_YY", "Unknown"},
        {"english", "Unknown"},
    };
    for (const auto& [locale, name] : cases) {
        EXPECT_EQ(engine::Platform::LanguageFromLocale(locale), name) << locale;
    }
}

TEST(PlatformTest, LanguageOverrideTakesANameInAnyCaseOrALocale) {
    // The override tries more than LanguageFromLocale does: "english" is accepted here as a name,
    // while "uk" is read as a locale. A word that is neither gives "Unknown" and does not fall
    // back to the locale variables.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Russian", "Russian"}, {"english", "English"}, {"SERBOCROATIAN", "SerboCroatian"},
        {"ru_RU", "Russian"},   {"uk", "Ukrainian"},    {"Klingon", "Unknown"},
    };
    engine::Platform platform;
    for (const auto& [given, name] : cases) {
        platform.SetLanguageOverride(given);
        EXPECT_EQ(platform.SystemLanguage(), name) << given;
    }
    // "Unknown" is itself one of the names, in any case, whereas a locale code is not.
    EXPECT_TRUE(engine::Platform::IsKnownLanguageName("unknown"));
    EXPECT_FALSE(engine::Platform::IsKnownLanguageName("ru"));
}

// A burst of clicks on one link started a browser for each click.
TEST(PlatformTest, TheSameLinkOpensAtMostOnceASecond) {
    engine::Log log;
    engine::Platform platform;
    double now = 10;
    // The clock reads the local variable by reference, so assigning to now moves the platform's
    // time without any real waiting.
    platform.SetClock([&now] { return now; });
    std::vector<std::string> opened;
    platform.SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    const std::string policy = "https://example.org/privacy", store = "market://details?id=game";
    // A repeat is judged against the link opened last. The policy calls at 10.1 and 10.9 come
    // within a second of the one at 10.0 and are dropped. At 11.3 the store opens again only 0.3 s
    // after its own opening, because the policy was opened in between, at 11.2.
    for (const auto& [at, url] : std::vector<std::pair<double, std::string>>{{10.0, policy},
                                                                             {10.1, policy},
                                                                             {10.9, policy},
                                                                             {11.0, store},
                                                                             {11.2, policy},
                                                                             {11.3, policy},
                                                                             {11.3, store}}) {
        now = at;
        // A dropped repeat still returns true, so the caller cannot tell it from an opened link.
        // Only the opener's list shows the difference.
        EXPECT_TRUE(platform.OpenURL(url, log)) << at;
    }
    EXPECT_EQ(opened, (std::vector<std::string>{policy, store, policy, store}));
}

// Puts the locale variables back as they were.
class SavedLocale {
public:
    SavedLocale() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // The flag tells an unset variable from one set to the empty string. The text is
            // copied because a later setenv may invalidate the pointer from getenv.
            saved_.emplace_back(value != nullptr, value ? value : "");
        }
    }
    ~SavedLocale() {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            // Entry i belongs to kNames[i], since the constructor filled the list in that order.
            if (saved_[i].first) {
                ::setenv(kNames[i], saved_[i].second.c_str(), 1);
            } else {
                ::unsetenv(kNames[i]);
            }
        }
    }

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<bool, std::string>> saved_;
};

TEST(PlatformTest, LocaleVariablesInTheirOrder) {
    // This has to stand before the first setenv, or it would save the test's own values.
    SavedLocale saved;
    ::setenv("LANG", "de_DE.UTF-8", 1);
    ::setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    ::setenv("LC_ALL", "ru_RU.UTF-8", 1);
    engine::Platform platform;
    // LC_ALL goes before LC_MESSAGES, and that before LANG. The same platform object is asked each
    // time, so the variables are read anew at every call and not kept from construction.
    EXPECT_EQ(platform.SystemLanguage(), "Russian");
    ::unsetenv("LC_ALL");
    EXPECT_EQ(platform.SystemLanguage(), "French");
    ::unsetenv("LC_MESSAGES");
    EXPECT_EQ(platform.SystemLanguage(), "German");
    ::unsetenv("LANG");
    EXPECT_EQ(platform.SystemLanguage(), "Unknown");
}

TEST(PlatformTest, OnlyWebAndStoreLinksAreOpened) {
    // The scheme is matched in any letter case and must be followed by something. A space or line
    // break anywhere in the link refuses it.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://example.org/privacy", true},
        {"HTTP://example.org", true},
        {"market://details?id=game", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/\nrm -rf", false},
        {"https://example.org/ x", false},
        {"", false},
        {"market:", false},
    };
    engine::Log log;
    engine::Platform platform;
    std::vector<std::string> opened;
    platform.SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    std::vector<std::string> expected;
    for (const auto& [url, allowed] : cases) {
        EXPECT_EQ(platform.OpenURL(url, log), allowed) << url;
        if (allowed) {
            expected.push_back(url);
        }
        const auto lines = log.TakeLines();
        if (!allowed) {
            ASSERT_EQ(lines.size(), 1u) << url;
            // The refused link with a line break in it must not split its log entry in two.
            EXPECT_EQ(lines[0].find('\n'), std::string::npos) << "no control characters logged";
        }
    }
    EXPECT_EQ(opened, expected);
    // The links refused after this one do not replace it as the last opened.
    EXPECT_EQ(platform.lastOpenedUrl(), "market://details?id=game");
}

TEST(PlatformTest, APageOpensWebLinksAndItsSitePagesButNoStoreLinks) {
    // In a page, a plain file name ending in ".html" passes, with or without a query. A path
    // upwards, a leading "//" or an empty name before ".html" is refused, and so are store links,
    // which are allowed outside a page.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://example.org/privacy", true},
        {"privacy.html", true},
        {"privacy.html?lang=ru", true},
        {"market://details?id=game", false},
        {"../privacy.html", false},
        {"//example.org/privacy.html", false},
        {"javascript:alert(1)//.html", false},
        {"privacy.htm", false},
        {".html", false},
    };
    engine::Log log;
    engine::Platform platform;
    platform.SetInPage(true);
    std::vector<std::string> opened;
    platform.SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    for (const auto& [url, allowed] : cases) {
        EXPECT_EQ(platform.OpenURL(url, log), allowed) << url;
        log.TakeLines();
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy", "privacy.html",
                                                "privacy.html?lang=ru"}));
    // Off a page a bare name is no address at all.
    platform.SetInPage(false);
    EXPECT_FALSE(platform.OpenURL("privacy.html", log));
}

TEST(LogTest, KeepsTheLatestLinesSinceTheLastTake) {
    engine::Log log;
    log.Debug("quiet");
    log.Error("loud");
    EXPECT_EQ(log.TakeLines(), (std::vector<std::string>{"quiet", "loud"}));
    EXPECT_TRUE(log.TakeLines().empty());
    // Five lines more than the ring holds push out "0" to "4", so the oldest line left is "5" and
    // the newest is kKeptLines + 4.
    for (std::size_t i = 0; i < engine::Log::kKeptLines + 5; ++i) {
        log.Debug(std::to_string(i));
    }
    const auto lines = log.TakeLines();
    ASSERT_EQ(lines.size(), engine::Log::kKeptLines);
    EXPECT_EQ(lines.front(), "5");
    EXPECT_EQ(lines.back(), std::to_string(engine::Log::kKeptLines + 4));
}

}  // namespace
}  // namespace coretest
