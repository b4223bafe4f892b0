#include "ads/AdInitialize.h"

#include "ads/AdService.h"

namespace ads {

void AdInitialize::Awake() {
    AdService& service = AdService::Get();
    service.Initialize([] {});
    service.SetMainThreadDelivery(true);
    IsTestMode = IsTest;
    // Always an explicit tag, never left unspecified; applied after initializing.
    service.SetRequestConfiguration(RequestConfiguration{isChildDirected});
}

}  // namespace ads
