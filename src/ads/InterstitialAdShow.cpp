/*
 * Holds the id of at most one loaded interstitial. Start requests a load and the id arrives frames
 * later through the callback; until then, or after a failure, it is kNone and a show request does
 * nothing. The id is kept after a show, so the next ad needs another LoadInterstitialAd, which
 * first gives the old one back.
 */
#include "ads/InterstitialAdShow.h"

#include "ads/AdInitialize.h"
#include "engine/Log.h"
#include "engine/Services.h"

namespace ads {

void InterstitialAdShow::Start() {
    if (AdInitialize::IsTestMode) {
        interstitialID = kTestInterstitialUnit;
    }
    LoadInterstitialAd();
}

void InterstitialAdShow::LoadInterstitialAd() {
    AdService& service = AdService::Get();
    if (interstitialAd != AdService::kNone) {
        service.DestroyInterstitial(interstitialAd);
        interstitialAd = AdService::kNone;
    }
    engine::Services::Current().log().Debug("Loading the interstitial ad.");
    AdRequest request;
    request.keywords.push_back(kKeyword);
    // The callback comes on the main thread; the handle guards against a component that is
    // gone by then (its scene unloaded).
    engine::Ref<InterstitialAdShow> self(this);
    service.LoadInterstitial(
        interstitialID, request,
        [self](AdService::InterstitialId ad, std::optional<AdError> error) {
            auto& log = engine::Services::Current().log();
            // After a failure the id stays kNone, and no new attempt is made from here.
            if (error || ad == AdService::kNone) {
                log.Error("interstitial ad failed to load an ad with error : " +
                          (error ? AdService::ErrorText(*error) : std::string()));
                return;
            }
            log.Debug("Interstitial ad loaded with response : " +
                      AdService::Get().ResponseInfo(ad).value_or(""));
            if (InterstitialAdShow* owner = self.get()) {
                owner->interstitialAd = ad;
            } else {
                // With the owner gone nobody else holds this id, so the record would stay in the
                // service unused.
                AdService::Get().DestroyInterstitial(ad);
            }
        });
}

void InterstitialAdShow::ShowInterstitialAd() {
    AdService* service = AdService::Find();
    // Having an id is not enough: the ad may have been shown already, or another overlay may be
    // up.
    if (interstitialAd != AdService::kNone && service &&
        service->CanShowInterstitial(interstitialAd)) {
        engine::Services::Current().log().Debug("Ad is show!");
        service->ShowInterstitial(interstitialAd);
    }
}

void InterstitialAdShow::OnDestroy() {
    if (interstitialAd != AdService::kNone) {
        if (AdService* service = AdService::Find()) {
            service->DestroyInterstitial(interstitialAd);
        }
        interstitialAd = AdService::kNone;
    }
}

}  // namespace ads
