#pragma once

#include <string>
#include <vector>

namespace ads {

// Where a banner strip sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// A banner's size in density-independent points, like a phone SDK's standard sizes.
struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize Banner() { return {320, 50}; }
};

struct AdRequest {
    std::vector<std::string> keywords;
};

struct RequestConfiguration {
    bool tagForChildDirectedTreatment = true;
};

struct AdError {
    std::string message;
};

// Identifiers that always serve our house ads, for test mode.
inline constexpr const char* kTestBannerUnit = "eggchute-test-banner";
inline constexpr const char* kTestInterstitialUnit = "eggchute-test-interstitial";

}  // namespace ads
