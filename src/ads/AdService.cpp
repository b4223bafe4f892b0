/*
 * Keeps banners, loaded interstitials and pending loads in three lists and hands out integer ids
 * for the first two. An interstitial goes from a load request to a worker that reads its creative,
 * then to Update, which calls the handler, and at last to a full-screen overlay when it is shown.
 * Banners skip the worker: their view is built directly on the first show. The overlay reference
 * is shared state: while it is set no other interstitial reports that it can be shown, and Update
 * runs its close control. Requests are logged with the current child-directed tag, so the
 * configuration has to be set before them.
 */
#include "ads/AdService.h"

#include <limits>

#include "ads/Creative.h"
#include "ads/Messages.h"
#include "engine/Assets.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Render.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/UIPointerShield.h"
#include "engine/World.h"
#include "localization/Localization.h"

namespace ads {
namespace {

// Interstitial layers start above the banner's, so an open overlay also covers a banner strip;
// each leaves room for its caption and controls at the next few orders.
constexpr int kOverlayOrder = 5000;
constexpr int kBannerOrder = 4000;

// Asks the platform for the language, so LoadInterstitial calls it before starting the worker and
// passes on only the result.
bool PlayerSpeaksRussian(const engine::Services& engine) {
    return GameStats::IsRussianLanguage(engine.platform().SystemLanguage());
}

const char* PositionName(AdPosition p) {
    switch (p) {
        case AdPosition::Top:
            return "Top";
        case AdPosition::Bottom:
            return "Bottom";
        case AdPosition::TopLeft:
            return "TopLeft";
        case AdPosition::TopRight:
            return "TopRight";
        case AdPosition::BottomLeft:
            return "BottomLeft";
        case AdPosition::BottomRight:
            return "BottomRight";
        case AdPosition::Center:
            return "Center";
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn when a new position is not handled.
    return "Bottom";
}

// Canvas position of a banner strip of the given canvas size.
engine::Vec3 BannerPlace(AdPosition p, engine::Vec2 size) {
    // The canvas is 19.2 by 10.8 units with its origin in the centre, and these are the furthest
    // offsets that keep the strip inside. A strip of 6.4 by 1 gives halfW 6.4 and halfH 4.9, so at
    // Bottom its centre is at -4.9 and its lower edge at -5.4.
    const float halfW = 9.6f - size.x / 2, halfH = 5.4f - size.y / 2;
    switch (p) {
        case AdPosition::Top:
            return {0, halfH, 0};
        case AdPosition::Bottom:
            return {0, -halfH, 0};
        case AdPosition::TopLeft:
            return {-halfW, halfH, 0};
        case AdPosition::TopRight:
            return {halfW, halfH, 0};
        case AdPosition::BottomLeft:
            return {-halfW, -halfH, 0};
        case AdPosition::BottomRight:
            return {halfW, -halfH, 0};
        case AdPosition::Center:
            return {0, 0, 0};
    }
    return {0, -halfH, 0};
}

// Leaves the new object's local position alone; a caller that wants it off the parent's origin
// moves the returned object.
engine::GameObject& AddImage(const engine::Services& engine, engine::GameObject& parent,
                             const std::string& name, const std::string& sprite, engine::Vec2 size,
                             int order) {
    auto& world = engine.world();
    auto& object = world.CreateObject(name, &parent);
    auto& image = object.AddComponent<engine::UIImage>();
    image.sprite = engine.assets().Sprite(sprite);
    image.size = size;
    image.sortingOrder = order;
    return object;
}

// Place is relative to the parent, and order has to be above the image the text lies on.
void AddCaption(const engine::Services& engine, engine::GameObject& parent, const std::string& text,
                engine::Vec3 place, float fontSize, float wrap, int order, engine::Color colour) {
    auto& object = engine.world().CreateObject("Caption", &parent);
    object.transform().SetLocalPosition(place);
    auto& caption = object.AddComponent<engine::UIText>();
    caption.text = text;
    caption.fontSize = fontSize;
    caption.color = colour;
    caption.wrapWidth = wrap;
    caption.sortingOrder = order;
}

}  // namespace

// Passes on only the component base, so the lists, ids and flags take their defaults from the
// header. Copying the members would not compile, since a pending load holds a std::future.
AdService::AdService(const AdService& other) : engine::Component(other) {}
AdService::~AdService() = default;

// Looks the service up by object name and creates nothing. Teardown code uses this rather than
// Get, so that destroying a component cannot bring up a new service.
AdService* AdService::Find(const engine::Services& engine) {
    auto& world = engine.world();
    if (auto* object = world.Find("AdService")) {
        return object->GetComponent<AdService>();
    }
    return nullptr;
}

AdService& AdService::Get(const engine::Services& engine) {
    if (auto* service = Find(engine)) {
        return *service;
    }
    auto& world = engine.world();
    auto& object = world.CreateObject("AdService");
    auto& service = object.AddComponent<AdService>();
    // Without this the service would go with the scene that first asked for it, and its loaded ads
    // and pending callbacks with it.
    world.DontDestroyOnLoad(object);
    return service;
}

// The callback runs before this returns, not on a later frame.
void AdService::Initialize(std::function<void()> onComplete) {
    engine().log().Debug("ads: initialize");
    initialized_ = true;
    if (onComplete) {
        onComplete();
    }
}

void AdService::SetRequestConfiguration(const RequestConfiguration& configuration) {
    configuration_ = configuration;
    engine().log().Debug(std::string("ads: request configuration childDirected=") +
                         (configuration.tagForChildDirectedTreatment ? "true" : "false"));
}

void AdService::LogRequest(const char* kind, const std::string& unitId,
                           const std::vector<std::string>& keywords) {
    // A load with one keyword gives, for example, "ads: interstitial request
    // unit=eggchute-test-interstitial childDirected=true keyword=arcade".
    std::string line = std::string("ads: ") + kind + " request unit=" + unitId + " childDirected=" +
                       (configuration_.tagForChildDirectedTreatment ? "true" : "false");
    for (const auto& keyword : keywords) {
        line += " keyword=" + keyword;
    }
    engine().log().Debug(line);
}

// The pointer leads into the vector, so it must not be kept past a call that creates or destroys a
// banner.
AdService::Banner* AdService::FindBanner(BannerId id) {
    for (auto& banner : banners_) {
        if (banner.id == id) {
            return &banner;
        }
    }
    return nullptr;
}

AdService::BannerId AdService::CreateBanner(const std::string& unitId, AdSize size,
                                            AdPosition position) {
    // Banners and interstitials draw from the same counter, which starts at 1, so an id is never
    // equal to kNone and the two kinds do not share a number.
    Banner banner{nextId_++, unitId, size, position, {}};
    engine().log().Debug("ads: banner view created unit=" + unitId +
                         " position=" + PositionName(position));
    banners_.push_back(std::move(banner));
    // The local banner has been moved from, so the id is read from the stored one.
    return banners_.back().id;
}

// Fifty points make one canvas unit: a 320 by 50 banner becomes 6.4 by 1, with a caption 0.39 high
// that wraps at 5.12. The caller must store the returned object as the banner's view, or
// DestroyBanner cannot find it.
engine::GameObject& AdService::BuildBannerView(const Banner& banner) {
    // The strip belongs to the scene that shows it, so a scene change takes it away.
    const engine::Vec2 size{banner.size.width / 50.0f, banner.size.height / 50.0f};
    auto& world = engine().world();
    auto& view = world.CreateObject("AdBanner");
    view.transform().SetLocalPosition(BannerPlace(banner.position, size));
    auto& strip = view.AddComponent<engine::UIImage>();
    strip.sprite = engine().assets().Sprite(HouseBannerSprite(engine()));
    strip.size = size;
    strip.sortingOrder = kBannerOrder;
    AddCaption(engine(), view, HouseCaption(engine(), CreativeKind::Banner), {0.45f, 0, 0},
               size.y * 0.39f, size.x * 0.8f, kBannerOrder + 1, {1, 1, 1, 1});
    return view;
}

void AdService::ShowBanner(BannerId id) {
    Banner* banner = FindBanner(id);
    if (!banner) {
        return;
    }
    // The view is built on the first show and reused while the reference holds, so repeated shows
    // do not stack strips.
    if (!banner->view) {
        banner->view = &BuildBannerView(*banner);
    }
    banner->view->SetActive(true);
}

// The strip's picture and caption come from BuildBannerView, so a load only writes the request to
// the log; an unknown id writes nothing.
void AdService::LoadBanner(BannerId id, const AdRequest& request) {
    if (Banner* banner = FindBanner(id)) {
        LogRequest("banner", banner->unitId, request.keywords);
    }
}

void AdService::DestroyBanner(BannerId id) {
    for (auto it = banners_.begin(); it != banners_.end(); ++it) {
        if (it->id == id) {
            if (it->view) {
                // The view goes first, because the record erased next holds the reference to it.
                engine().world().Destroy(*it->view);
            }
            banners_.erase(it);
            engine().log().Debug("ads: banner view destroyed");
            // Erasing invalidates the iterator, so the loop must not go on.
            return;
        }
    }
}

void AdService::LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                 InterstitialHandler handler) {
    LogRequest("interstitial", unitId, request.keywords);
    PendingLoad load;
    load.unitId = unitId;
    load.handler = std::move(handler);
    // A request made at frame 100 is due at 103, however quickly the file is read.
    load.dueFrame = engine().time().frameCount() + kDeliveryFrames;
    // Reading the creative is file work: do it off the main thread.
    load.creative = std::async(std::launch::async, [root = engine().assets().root(), unitId,
                                                    russian = PlayerSpeaksRussian(engine())] {
        return ReadCreative(root, unitId, CreativeKind::Interstitial, russian);
    });
    pending_.push_back(std::move(load));
}

void AdService::Deliver(PendingLoad& load) {
    // Waits if the worker has not finished, which holds the callback to its due frame at the cost
    // of a possible stall.
    std::optional<Creative> creative = load.creative.get();
    if (!creative) {
        load.handler(kNone, AdError{load.unitId.empty() ? "invalid ad unit id"
                                                        : "no fill for unit " + load.unitId});
        return;
    }
    Interstitial ad{nextId_++,        load.unitId,       creative->responseInfo,
                    creative->sprite, creative->caption, false};
    // The ad is stored before the handler runs, because the handler may ask for its response text
    // or destroy it at once. The local copy keeps the id valid even then.
    interstitials_.push_back(ad);
    load.handler(ad.id, std::nullopt);
}

void AdService::Update() {
    const long frame = engine().time().frameCount();
    // Deliver in request order, on the main thread, at a fixed frame.
    for (std::size_t i = 0; i < pending_.size();) {
        if (pending_[i].dueFrame <= frame) {
            // The load leaves the list before its handler runs, since a handler may request
            // another ad and so grow the vector. Such a new load is due three frames later and is
            // not delivered in this pass. The index stays put, as the next entry has moved into
            // its place.
            PendingLoad load = std::move(pending_[i]);
            pending_.erase(pending_.begin() + static_cast<long>(i));
            Deliver(load);
        } else {
            ++i;
        }
    }
    if (overlay_) {
        auto* close = overlay_->FindChild("AdClose");
        const float shownFor = engine().time().realtimeSinceStartup() - overlayShownAt_;
        // The two branches exclude each other, so an Escape pressed before the close control
        // appears, or in the very frame it does, is ignored.
        if (close && !close->activeSelf() && shownFor >= kCloseDelaySeconds) {
            close->SetActive(true);
        } else if (close && close->activeSelf() &&
                   engine().input().platformFrame().keyDown[std::size_t(engine::Key::Escape)]) {
            // Back closes the ad once it may be closed, as its own close does: the game under
            // it never hears that Back, and a gamepad's B is the way out.
            CloseInterstitial();
        }
    }
}

std::optional<double> AdService::UpdateDueIn() const {
    if (!pending_.empty()) {
        return 0;  // delivered at a frame count: every frame counts
    }
    if (overlay_) {
        const engine::GameObject* close = overlay_->FindChild("AdClose");
        if (close && !close->activeSelf()) {
            return double(overlayShownAt_ + kCloseDelaySeconds -
                          engine().time().realtimeSinceStartup());
        }
    }
    return std::numeric_limits<double>::infinity();  // else only input moves it
}

// False for an unknown id, for an ad already shown, and for any ad while an overlay is open.
bool AdService::CanShowInterstitial(InterstitialId id) const {
    for (const auto& ad : interstitials_) {
        if (ad.id == id) {
            return !ad.shown && !overlay_;
        }
    }
    return false;
}

void AdService::BuildOverlay(const Interstitial& ad) {
    // The overlay outlives the scene change that usually follows a show, until closed.
    auto& world = engine().world();
    auto& overlay = world.CreateObject("AdInterstitial");
    world.DontDestroyOnLoad(overlay);
    // The ad covers the screen: nothing beneath it may be pressed, only its close control, and
    // the Back key does not reach the game under it either. The veil reaches past the 16:9 view
    // on screens from 9:21 to 21:9.
    auto& shield = overlay.AddComponent<engine::UIPointerShield>();
    shield.sortingOrder = kOverlayOrder;
    shield.holdsKeys = true;
    // A 9:21 screen that keeps the 19.2 width is 44.8 high, and a 21:9 one that keeps the 10.8
    // height is 25.2 wide; the veil exceeds both.
    AddImage(engine(), overlay, "AdVeil", "menu/dialog_ground.svg", {28.8f, 48.6f}, kOverlayOrder);
    AddImage(engine(), overlay, "AdCreative", ad.creativeFile, {0, 0}, kOverlayOrder + 1);
    AddCaption(engine(), overlay, ad.caption, {0, -3.2f, 0}, 0.5f, 12, kOverlayOrder + 2,
               {0.17f, 0.11f, 0.08f, 1});
    auto& close = AddImage(engine(), overlay, "AdClose", "field/ui/close_button.svg", {1.1f, 1.1f},
                           kOverlayOrder + 3);
    close.transform().SetLocalPosition({8.6f, 4.4f, 0});
    auto& button = close.AddComponent<engine::UIButton>();
    button.size = {1.5f, 1.5f};  // a thumb's 44 CSS px and more, around the small drawn cross
    // The button finds its handler by component and method name. Its target is the service's own
    // object, which persists across scenes as the overlay does.
    button.target = &gameObject();
    button.component = "AdService";
    button.method = AdServiceMessages::CloseInterstitial.name;
    // Hidden until Update has counted kCloseDelaySeconds from overlayShownAt_; being inactive is
    // also what Update and UpdateDueIn take as "not closable yet".
    close.SetActive(false);
    overlay_ = &overlay;
    overlayShownAt_ = engine().time().realtimeSinceStartup();
}

void AdService::ShowInterstitial(InterstitialId id) {
    for (auto& ad : interstitials_) {
        if (ad.id == id && !ad.shown) {
            // Marked for good, so one loaded ad is shown at most once; another show needs another
            // load.
            ad.shown = true;
            engine().log().Debug("ads: interstitial shown unit=" + ad.unitId);
            BuildOverlay(ad);
            return;
        }
    }
}

// Reached from the close button and from Escape in Update, and does nothing when no overlay is
// open. The ad's record stays until DestroyInterstitial.
void AdService::CloseInterstitial() {
    if (overlay_) {
        engine().world().Destroy(*overlay_);
        overlay_ = {};
        engine().log().Debug("ads: interstitial closed");
    }
}

bool AdService::interstitialShowing() const {
    return static_cast<bool>(overlay_);
}

void AdService::DestroyInterstitial(InterstitialId id) {
    // Drops only the record: an overlay already on screen has its own objects and stays until
    // closed.
    std::erase_if(interstitials_, [id](const Interstitial& ad) { return ad.id == id; });
}

std::optional<std::string> AdService::ResponseInfo(InterstitialId id) const {
    for (const auto& ad : interstitials_) {
        if (ad.id == id) {
            return ad.responseInfo;
        }
    }
    return std::nullopt;
}

// Waits for running workers so that no file read outlives the service. The loads are then dropped
// without calling their handlers.
void AdService::OnDestroy() {
    for (auto& load : pending_) {
        if (load.creative.valid()) {
            load.creative.wait();
        }
    }
    pending_.clear();
}

}  // namespace ads
