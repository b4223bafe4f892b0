// The game in a browser page: the policy's "Details" opens the policy page the web build
// carries, and the store-only "Our games" is not offered; on the desktop both stay as they are.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "support/FrameLoop.h"
#include "support/GameEngine.h"

namespace {

class PageLinks : public ::testing::Test, protected support::FrameLoop {
protected:
    ~PageLinks() override { engine_.reset(); }

    void Start(bool inPage, int buildIndex) {
        engine_.reset();
        engine::EngineConfig config;
        config.language = "English";
        config.seed = 5;
        engine_ = support::StartGame(config);
        engine_->platform().SetInPage(inPage);
        engine_->platform().SetUrlOpener([this](const std::string& url) {
            opened_.push_back(url);
            return true;
        });
        Attach(*engine_);
        ASSERT_TRUE(engine_->world().LoadSceneNow("main", buildIndex));
        Frames(2);
    }

    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::string> opened_;
};

constexpr int kPrivacy = 0, kMenu = 2;

TEST_F(PageLinks, APageOpensItsOwnPolicyAndOffersNoStoreButton) {
    const struct {
        bool inPage;
        const char* policy;
    } cases[] = {{true, "privacy.html"}, {false, "https://eggchute.example/privacy"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inPage ? "page" : "desktop");
        opened_.clear();
        Start(c.inPage, kPrivacy);
        Tap("PolicyLink");
        EXPECT_EQ(opened_, std::vector<std::string>{c.policy});

        Start(c.inPage, kMenu);
        const engine::GameObject* moreGames = engine_->world().FindAny("MoreGames");
        ASSERT_NE(moreGames, nullptr);
        EXPECT_EQ(moreGames->activeInHierarchy(), !c.inPage);
    }
}

}  // namespace
