// The ad components against the in-process ad service: what each request carries, when an
// interstitial can be shown, and how the banner view is replaced.

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "ads/AdInitialize.h"
#include "ads/AdService.h"
#include "ads/BannerAd.h"
#include "ads/InterstitialAdShow.h"
#include "engine/Render.h"
#include "shell/EngineFixture.h"

namespace {

using nlohmann::json;

// Starts an engine over a small set of ad assets, so each test only loads an "Ads" object with the
// components it needs and reads the outcome from the log and the world.
class AdsTest : public shelltest::EngineTest {
protected:
    // The assets are written before StartEngine, so they are in place when the engine comes up.
    // The units table maps each unit id to its format; an id absent from it is how a test provokes
    // a failed load.
    AdsTest() {
        WriteAsset(
            "ads/creatives.json",
            json{{"units",
                  {{"eggchute-test-banner", "banner"},
                   {"eggchute-test-interstitial", "interstitial"},
                   {"unit-banner", "banner"},
                   {"unit-interstitial", "interstitial"}}},
                 {"banner", {{"sprite", "ads/b.svg"}, {"caption", {{"ru", "Р"}, {"en", "E"}}}}},
                 {"interstitial",
                  {{"sprite", "ads/i.svg"}, {"caption", {{"ru", "Р"}, {"en", "E"}}}}}}
                .dump());
        const std::string svg =
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50"></svg>)";
        WriteAsset("sprites/ads/b.svg", svg);
        WriteAsset("sprites/ads/i.svg", svg);
        WriteAsset("sprites/menu/dialog_ground.svg", svg);
        WriteAsset("sprites/field/ui/close_button.svg", svg);
        StartEngine();
    }

    // A null argument leaves that component out, while an empty object adds it with its default
    // fields. The arguments are taken by value because "type" is written into them.
    static json Ads(json init, json banner, json interstitial) {
        json components = json::array();
        if (!init.is_null()) {
            init["type"] = "AdInitialize";
            components.push_back(init);
        }
        if (!banner.is_null()) {
            banner["type"] = "BannerAd";
            components.push_back(banner);
        }
        if (!interstitial.is_null()) {
            interstitial["type"] = "InterstitialAdShow";
            components.push_back(interstitial);
        }
        return json::array({{{"name", "Ads"}, {"components", components}}});
    }

    std::vector<std::string> Matching(const std::string& needle) {
        std::vector<std::string> out;
        for (const auto& line : LogLines()) {
            if (line.find(needle) != std::string::npos) {
                out.push_back(line);
            }
        }
        return out;
    }
};

// The first case sets no fields, which pins the defaults: the child-directed tag is on and the
// unit is the scene's own. The third sets only IsTest, and the requested unit must change although
// the scene still names unit-interstitial.
TEST_F(AdsTest, EveryRequestCarriesTheChildDirectedTagAndTestModeReplacesUnits) {
    struct Case {
        json init;
        std::string expectTag;
        std::string expectUnit;
    };
    const std::vector<Case> cases = {
        {json::object(), "childDirected=true", "unit=unit-interstitial"},
        {{{"isChildDirected", false}}, "childDirected=false", "unit=unit-interstitial"},
        {{{"IsTest", true}}, "childDirected=true", "unit=eggchute-test-interstitial"},
    };
    for (const auto& c : cases) {
        // Restarted for each case, since each expects exactly one request from its own components.
        StartEngine();
        LoadObjects(Ads(c.init, nullptr, {{"interstitialID", "unit-interstitial"}}));
        Frames(2);
        const auto requests = Matching("interstitial request");
        // Must be an ASSERT: the lines below index requests[0], which an empty result does not
        // have.
        ASSERT_EQ(requests.size(), 1u) << c.init.dump();
        EXPECT_NE(requests[0].find(c.expectTag), std::string::npos) << requests[0];
        EXPECT_NE(requests[0].find(c.expectUnit), std::string::npos) << requests[0];
        EXPECT_NE(requests[0].find("keyword=arcade"), std::string::npos) << requests[0];
    }
}

// Follows one interstitial through loading, shown without a close control, closable, and closed.
// UpdateDueIn is checked at the first three stages, as it tells how long the service can go
// without an update.
TEST_F(AdsTest, InterstitialShowsOnlyOnceLoadedAndClosesAfterASecond) {
    LoadObjects(Ads(json::object(), nullptr, {{"interstitialID", "unit-interstitial"}}));
    auto& shower = Get<ads::InterstitialAdShow>("Ads");
    Frames(1);
    shower.ShowInterstitialAd();  // still loading: nothing
    EXPECT_EQ(world().FindAny("AdInterstitial"), nullptr);
    // A still window sleeps only until the close control is due, and then until a tap.
    const auto dueIn = [this] { return Get<ads::AdService>("AdService").UpdateDueIn(); };
    EXPECT_EQ(dueIn(), 0.0);  // the load is delivered at a frame count
    Frames(ads::AdService::kDeliveryFrames + 1);
    EXPECT_EQ(Matching("Interstitial ad loaded with response : house ad").size(), 1u);

    shower.ShowInterstitialAd();
    ASSERT_NE(world().Find("AdInterstitial"), nullptr);
    EXPECT_FALSE(Find("AdInterstitial/AdClose").activeSelf());
    // An empty optional becomes -1 here and fails the comparison instead of being dereferenced.
    EXPECT_NEAR(dueIn().value_or(-1), ads::AdService::kCloseDelaySeconds, 1e-6);
    // Enough frames to pass the close delay. The control is then active and nothing more is timed,
    // hence the infinite due time.
    Frames(61);
    ASSERT_TRUE(Find("AdInterstitial/AdClose").activeInHierarchy());
    EXPECT_EQ(dueIn(), std::numeric_limits<double>::infinity());
    shower.ShowInterstitialAd();  // already shown: the service refuses
    EXPECT_EQ(Matching("Ad is show!").size(), 1u);

    Find("AdInterstitial/AdClose").GetComponent<engine::UIButton>()->Click();
    Frames(1);
    EXPECT_EQ(world().Find("AdInterstitial"), nullptr);
}

// The unit id is missing from the fixture's table, so the load fails. The error must name that id,
// and a later show request must create no object.
TEST_F(AdsTest, FailedLoadGoesToTheErrorLogAndShowDoesNothing) {
    LoadObjects(Ads(json::object(), nullptr, {{"interstitialID", "no-such-unit"}}));
    Frames(ads::AdService::kDeliveryFrames + 2);
    const auto errors = Matching("interstitial ad failed to load an ad with error : ");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no-such-unit"), std::string::npos);
    Get<ads::InterstitialAdShow>("Ads").ShowInterstitialAd();
    Frames(1);
    EXPECT_EQ(world().FindAny("AdInterstitial"), nullptr);
}

TEST_F(AdsTest, SecondBannerViewReplacesTheFirst) {
    LoadObjects(Ads(json::object(), {{"bannerID", "unit-banner"}}, nullptr));
    Frames(1);
    // The component has made its first view by itself within one frame; the explicit call below
    // makes the second.
    auto& banner = Get<ads::BannerAd>("Ads");
    EXPECT_TRUE(banner.hasBannerView());
    LogLines();
    banner.CreateBannerView();
    Frames(1);
    const auto lines = LogLines();
    // Gives the index of the first line equal to the text, or lines.size() when there is none.
    const auto at = [&](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) - lines.begin();
    };
    EXPECT_LT(at("Creating banner view"), at("Destroying banner view."));
    // Needed beside the check above: if the destroy line were missing, its index would be
    // lines.size() and "Creating" at 0 would still compare as less.
    EXPECT_LT(at("Destroying banner view."), static_cast<long>(lines.size()));
    int views = 0;
    // Each comparison adds 0 or 1, so a first view left alive would make the sum 2.
    world().ForEachObject([&](engine::GameObject& o) { views += o.name() == "AdBanner"; });
    EXPECT_EQ(views, 1);
}

}  // namespace
