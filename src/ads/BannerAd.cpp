/*
 * Owns at most one banner in the ad service, held as an id in which kNone means no banner. Start
 * settles the unit id and size, then creates and shows the strip; both destroy paths hand the id
 * back and reset it, so calling them twice is harmless.
 */
#include "ads/BannerAd.h"

#include "ads/AdInitialize.h"
#include "engine/Log.h"
#include "engine/Services.h"

namespace ads {

void BannerAd::Start() {
    // Has to come before the view is created, because the service stores the unit id then.
    if (AdInitialize::IsTestMode(engine())) {
        bannerID = kTestBannerUnit;
    }
    adSize = AdSize::Banner();
    CreateBannerView();
}

void BannerAd::CreateBannerView() {
    engine().log().Debug("Creating banner view");
    // Releases the old banner first; overwriting its id would leave it in the service with no
    // owner.
    if (_bannerView != AdService::kNone) {
        DestroyBannerView();
    }
    AdService& service = AdService::Get(engine());
    _bannerView = service.CreateBanner(bannerID, adSize, adPosition);
    service.ShowBanner(_bannerView);
}

void BannerAd::LoadAd() {
    if (_bannerView == AdService::kNone) {
        CreateBannerView();
    }
    AdRequest request;
    engine().log().Debug("Loading banner ad.");
    AdService::Get(engine()).LoadBanner(_bannerView, request);
}

void BannerAd::DestroyBannerView() {
    if (_bannerView != AdService::kNone) {
        engine().log().Debug("Destroying banner view.");
        if (AdService* service = AdService::Find(engine())) {
            service->DestroyBanner(_bannerView);
        }
        _bannerView = AdService::kNone;
    }
}

void BannerAd::OnDestroy() {
    // The view is the service's; forget it quietly so no view outlives its owner.
    if (_bannerView != AdService::kNone) {
        if (AdService* service = AdService::Find(engine())) {
            service->DestroyBanner(_bannerView);
        }
        _bannerView = AdService::kNone;
    }
}

}  // namespace ads
