#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdTypes.h"
#include "ads/Creative.h"
#include "engine/Component.h"

namespace ads {

// The game's in-process ad service: it stands where a phone's advertising SDK would. It
// serves house ads (creatives in assets/ads/) that promote our own classic mode, loads them
// off the main thread and delivers every callback on the main thread from its Update. It
// lives on a persistent object "AdService", created by Initialize. Every request it receives
// is written to the debug log with its child-directed tag, so tests can see it.
class AdService : public engine::Component {
public:
    using BannerId = int;
    using InterstitialId = int;
    static constexpr int kNone = 0;

    // Finds the service, or creates it (first call). Never null while an engine exists.
    static AdService& Get(const engine::Services& engine);
    static AdService* Find(const engine::Services& engine);

    void Initialize(std::function<void()> onComplete);
    void SetMainThreadDelivery(bool on) { mainThreadDelivery_ = on; }
    void SetRequestConfiguration(const RequestConfiguration& configuration);
    const RequestConfiguration& requestConfiguration() const { return configuration_; }
    bool initialized() const { return initialized_; }

    BannerId CreateBanner(const std::string& unitId, AdSize size, AdPosition position);
    void ShowBanner(BannerId banner);
    void LoadBanner(BannerId banner, const AdRequest& request);
    void DestroyBanner(BannerId banner);

    // The handler runs once, on the main thread, a few frames later: (ad, nullopt) or
    // (kNone, error).
    using InterstitialHandler =
        std::function<void(InterstitialId ad, std::optional<AdError> error)>;
    void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                          InterstitialHandler handler);
    bool CanShowInterstitial(InterstitialId ad) const;
    void ShowInterstitial(InterstitialId ad);
    void DestroyInterstitial(InterstitialId ad);
    std::optional<std::string> ResponseInfo(InterstitialId ad) const;
    static std::string ErrorText(const AdError& error) { return error.message; }

    // The overlay's close control: becomes usable one real second after the ad is shown.
    void CloseInterstitial();
    bool interstitialShowing() const;

    void Update() override;
    std::optional<double> UpdateDueIn() const override;
    void OnDestroy() override;

    // Frames between a load request and its callback; fixed so headless runs repeat exactly.
    static constexpr int kDeliveryFrames = 3;
    static constexpr float kCloseDelaySeconds = 1.0f;

    AdService() = default;
    AdService(const AdService&);  // copies start empty: the service is never cloned in use
    ~AdService() override;

private:
    struct PendingLoad {
        std::string unitId;
        InterstitialHandler handler;
        std::future<std::optional<Creative>> creative;
        long dueFrame = 0;
    };
    struct Banner {
        BannerId id = kNone;
        std::string unitId;
        AdSize size;
        AdPosition position = AdPosition::Bottom;
        engine::ObjectRef view;
    };
    struct Interstitial {
        InterstitialId id = kNone;
        std::string unitId;
        std::string responseInfo;
        std::string creativeFile;
        std::string caption;
        bool shown = false;
    };

    void Deliver(PendingLoad& load);
    Banner* FindBanner(BannerId id);
    engine::GameObject& BuildBannerView(const Banner& banner);
    void BuildOverlay(const Interstitial& ad);
    void LogRequest(const char* kind, const std::string& unitId,
                    const std::vector<std::string>& keywords);

    bool initialized_ = false;
    bool mainThreadDelivery_ = false;
    RequestConfiguration configuration_;
    int nextId_ = 1;
    std::vector<Banner> banners_;
    std::vector<Interstitial> interstitials_;
    std::vector<PendingLoad> pending_;
    engine::ObjectRef overlay_;
    float overlayShownAt_ = 0;
};

}  // namespace ads
