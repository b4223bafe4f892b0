#include "ads/AdInitialize.h"

#include "ads/AdService.h"
#include "engine/Services.h"

namespace ads {
namespace {

struct AdMode {
    bool isTest = false;
};

}  // namespace

bool& AdInitialize::IsTestMode(const engine::Services& engine) {
    return engine.state<AdMode>().isTest;
}

void AdInitialize::Awake() {
    AdService& service = AdService::Get(engine());
    service.Initialize([] {});
    service.SetMainThreadDelivery(true);
    IsTestMode(engine()) = IsTest;
    // Always an explicit tag, never left unspecified; applied after initializing.
    service.SetRequestConfiguration(RequestConfiguration{isChildDirected});
}

}  // namespace ads
