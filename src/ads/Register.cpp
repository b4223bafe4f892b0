/*
 * Ties the ad component types to string names in the engine's registry: a field name to a member
 * pointer, a message name to a method. Register works only on the registry it is given and keeps
 * nothing itself.
 */
#include "ads/Register.h"

#include "ads/AdInitialize.h"
#include "ads/AdService.h"
#include "ads/BannerAd.h"
#include "ads/InterstitialAdShow.h"
#include "ads/Messages.h"
#include "engine/Registry.h"

namespace ads {

void Register(engine::Registry& registry) {
    registry.Add<AdInitialize>("AdInitialize")
        .Field("IsTest", &AdInitialize::IsTest)
        .Field("isChildDirected", &AdInitialize::isChildDirected);
    // The codec pairs each text with its enum value, so a new AdPosition can be named in data only
    // once it has a row here.
    registry.Add<BannerAd>("BannerAd")
        .Field("bannerID", &BannerAd::bannerID)
        .EnumField("adPosition", &BannerAd::adPosition,
                   engine::EnumCodec<AdPosition>{{{"Top", AdPosition::Top},
                                                  {"Bottom", AdPosition::Bottom},
                                                  {"TopLeft", AdPosition::TopLeft},
                                                  {"TopRight", AdPosition::TopRight},
                                                  {"BottomLeft", AdPosition::BottomLeft},
                                                  {"BottomRight", AdPosition::BottomRight},
                                                  {"Center", AdPosition::Center}}});
    registry.Add<InterstitialAdShow>("InterstitialAdShow")
        .Field("interstitialID", &InterstitialAdShow::interstitialID);
    // AdService registers no fields, only a message, whose name comes from the shared constant
    // instead of a literal.
    registry.Add<AdService>("AdService")
        .Message(AdServiceMessages::CloseInterstitial, &AdService::CloseInterstitial);
}

}  // namespace ads
