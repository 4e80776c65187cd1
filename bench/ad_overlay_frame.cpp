// What the house ads add to a frame drawn headless at 360 x 640 over an empty camera: the banner
// strip, the interstitial and the rewarded video (its animated stage), each against the same
// frame without an ad. The video covers the game, whose own budget is 4 ms a frame.
//
//   ./ad_overlay_frame                  (prints the median of the repetitions)

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/ads/ad_overlay.h"
#include "platform/ads/ad_service.h"
#include "platform/ads/scripted_ad_network.h"
#include "platform/camera/camera.h"
#include "platform/core/world.h"
#include "platform/graphics/render_system.h"
#include "platform/log/log.h"

namespace pomki {
namespace {

enum class Shown { Nothing, Banner, Interstitial, RewardedVideo };

struct Screen {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pomki-bench-ads-" + std::to_string(getpid()));
    std::unique_ptr<World> world;
    RenderSystem* render = nullptr;
    AdService* ads = nullptr;

    explicit Screen(Shown shown) {
        world =
            std::make_unique<World>(WorldSettings{POMKI_CONTENT_DIR, dir / "data", dir / "cache"});
        render = world->AddSystem(RenderSystem::CreateHeadless(*world));
        ScriptedAdNetwork::Script script;
        std::string error;
        // Loaded at once; shows that never close by themselves while measured.
        ScriptedAdNetwork::ParseLoads("banner=1", script, error);
        ScriptedAdNetwork::ParseLoads("interstitial=1", script, error);
        ScriptedAdNetwork::ParseLoads("reward=1", script, error);
        ScriptedAdNetwork::ParseShows("interstitial=close:100000000", script, error);
        ScriptedAdNetwork::ParseShows("reward=close:100000000", script, error);
        ads = world->AddSystem(
            std::make_unique<AdService>(*world, std::make_unique<ScriptedAdNetwork>(script)));
        world->AddSystem(std::make_unique<AdOverlay>(*world));
        GameObject* cam = world->CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->orthographicSize = 10;

        auto banner = ads->CreateBanner("b", AdSize::Banner, AdPosition::Bottom);
        auto interstitial = ads->CreateInterstitial("i");
        auto video = ads->rewardBasedVideo();
        banner->LoadAd(AdRequest{});
        interstitial->LoadAd(AdRequest{});
        video->LoadAd(AdRequest{}, "r");
        world->Frame(1.0 / 60.0);
        if (shown == Shown::Banner) banner->Show();
        if (shown == Shown::Interstitial) interstitial->Show();
        if (shown == Shown::RewardedVideo) video->Show();
        banners_ = banner;
    }
    ~Screen() {
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

  private:
    std::shared_ptr<BannerView> banners_;  // kept for the run
};

void BM_AdOverlayFrame(benchmark::State& state) {
    Log::SetConsole(false);
    Screen screen(static_cast<Shown>(state.range(0)));
    if (!screen.render) state.SkipWithError("no software target");
    for (auto _ : state) {
        screen.world->Frame(1.0 / 60.0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AdOverlayFrame)
    ->ArgName("shown")  // 0 nothing, 1 banner, 2 interstitial, 3 rewarded video
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->MinTime(0.2);

}  // namespace
}  // namespace pomki

BENCHMARK_MAIN();
