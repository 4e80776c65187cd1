/*
 * Adds the ads to the finished frame. AdOverlay keeps no ad state of its own: it asks AdService
 * what is showing and where, has house_ad_art record the shapes into its draw list, then flushes
 * that list to the render target. Because it reads the service afresh for every frame, hiding or
 * closing an ad needs no call here.
 */
#include "platform/ads/ad_overlay.h"

#include "platform/ads/ad_service.h"
#include "platform/ads/house_ad_art.h"
#include "platform/core/registry.h"
#include "platform/core/system_registry.h"
#include "platform/core/world.h"
#include "platform/graphics/render_system.h"

namespace pomki {
namespace {

// After the render system has drawn the frame.
POMKI_REGISTER_SYSTEM(AdOverlay, 210, [](World& world, const PlatformOptions&) {
    return std::make_unique<AdOverlay>(world);
});

}  // namespace

void AdOverlay::Render() {
    AdService* ads = AdService::Of(&world_);
    RenderSystem* render = RenderSystem::Of(&world_);
    // An undrawn run (--no-render) draws no ads either.
    if (!ads || !render || !render->drawing() || !render->target()) return;
    // These are owning pointers, so the banners stay alive while they are drawn.
    const auto banners = ads->DrawnBanners();
    const auto& full = ads->fullScreen();
    if (banners.empty() && !full) return;

    const Viewport& view = render->viewport();
    house_ad_art::Canvas canvas{draw_, render->text(), view.ScreenToPixels()};
    RenderTarget& target = *render->target();
    // When the viewport leaves part of the target uncovered, clipping keeps the art out of the
    // margins.
    if (!view.Covers(target.width(), target.height())) draw_.SetClip(view.rect());
    for (const auto& banner : banners) {
        // The service's own frame count drives the banners, so they animate in step; a full-screen
        // ad counts from its own show instead.
        house_ad_art::Banner(canvas, ads->BannerRect(*banner), static_cast<long>(ads->frame()));
    }
    if (full) {
        const Rect screen{0, 0, static_cast<float>(world_.screenWidth()),
                          static_cast<float>(world_.screenHeight())};
        const long frames = static_cast<long>(ads->fullScreenFrames());
        if (full->format() == AdFormat::RewardedVideo) {
            house_ad_art::RewardedVideo(canvas, screen, frames, ads->fullScreenRewarded(),
                                        ads->CloseButtonRect());
        } else {
            house_ad_art::Interstitial(canvas, screen, frames, ads->closeButtonShown(),
                                       ads->CloseButtonRect());
        }
    }
    draw_.Flush(target);
}

}  // namespace pomki
