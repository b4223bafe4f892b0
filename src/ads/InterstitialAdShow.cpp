/*
 * Holds at most one loaded interstitial by its service id. Start requests it, the callback stores
 * the id some frames later, and a show before then does nothing. Showing does not start another
 * load, so LoadInterstitialAd must be called again for a further ad.
 */
#include "ads/InterstitialAdShow.h"

#include "ads/AdInitialize.h"
#include "engine/Log.h"
#include "engine/Services.h"

namespace ads {

void InterstitialAdShow::Start() {
    if (AdInitialize::IsTestMode(engine())) {
        interstitialID = kTestInterstitialUnit;
    }
    LoadInterstitialAd();
}

void InterstitialAdShow::LoadInterstitialAd() {
    AdService& service = AdService::Get(engine());
    // Gives the previous ad back before asking for a new one, so hasInterstitial is false until
    // the new load succeeds.
    if (interstitialAd != AdService::kNone) {
        service.DestroyInterstitial(interstitialAd);
        interstitialAd = AdService::kNone;
    }
    engine().log().Debug("Loading the interstitial ad.");
    AdRequest request;
    request.keywords.push_back(kKeyword);
    // The callback comes on the main thread; the handle guards against a component that is
    // gone by then (its scene unloaded).
    // The services outlive the ad service that calls back.
    engine::Ref<InterstitialAdShow> self(this);
    service.LoadInterstitial(
        interstitialID, request,
        [self, &engine = engine()](AdService::InterstitialId ad, std::optional<AdError> error) {
            auto& log = engine.log();
            if (error || ad == AdService::kNone) {
                log.Error("interstitial ad failed to load an ad with error : " +
                          (error ? AdService::ErrorText(*error) : std::string()));
                // The id stays kNone after a failure, and no retry is made.
                return;
            }
            log.Debug("Interstitial ad loaded with response : " +
                      AdService::Get(engine).ResponseInfo(ad).value_or(""));
            if (InterstitialAdShow* owner = self.get()) {
                owner->interstitialAd = ad;
            } else {
                // With no owner left to release it, the ad would otherwise stay in the service's
                // list.
                AdService::Get(engine).DestroyInterstitial(ad);
            }
        });
}

void InterstitialAdShow::ShowInterstitialAd() {
    AdService* service = AdService::Find(engine());
    // Asks the service first, as the ad may have been shown already or another overlay may be
    // open.
    if (interstitialAd != AdService::kNone && service &&
        service->CanShowInterstitial(interstitialAd)) {
        engine().log().Debug("Ad is show!");
        service->ShowInterstitial(interstitialAd);
    }
}

void InterstitialAdShow::OnDestroy() {
    if (interstitialAd != AdService::kNone) {
        // Find, not Get, so that teardown does not create a service just to release an ad.
        if (AdService* service = AdService::Find(engine())) {
            service->DestroyInterstitial(interstitialAd);
        }
        interstitialAd = AdService::kNone;
    }
}

}  // namespace ads
