#pragma once

#include <string>

#include "ads/AdService.h"
#include "ads/AdTypes.h"
#include "engine/Component.h"

namespace ads {

// A banner strip on the screen of its scene.
class BannerAd : public engine::Component {
public:
    std::string bannerID;
    AdSize adSize;
    AdPosition adPosition = AdPosition::Bottom;

    void Start() override;
    void OnDestroy() override;
    void CreateBannerView();
    void LoadAd();
    void DestroyBannerView();
    bool hasBannerView() const { return _bannerView != AdService::kNone; }

private:
    AdService::BannerId _bannerView = AdService::kNone;
};

}  // namespace ads
