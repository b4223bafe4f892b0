#pragma once

#include <string>

#include "ads/AdService.h"
#include "engine/Component.h"

namespace ads {

// Preloads one interstitial when its scene starts and shows it when asked.
class InterstitialAdShow : public engine::Component {
public:
    std::string interstitialID;

    void Start() override;
    void OnDestroy() override;
    void LoadInterstitialAd();
    void ShowInterstitialAd();
    bool hasInterstitial() const { return interstitialAd != AdService::kNone; }

    // The keyword added to every interstitial request.
    static constexpr const char* kKeyword = "arcade";

private:
    AdService::InterstitialId interstitialAd = AdService::kNone;
};

}  // namespace ads
