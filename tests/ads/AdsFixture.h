#pragma once
// A test game with the configuration of one platform and a recording interstitial network,
// plus content folders with a house-advert catalogue of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/GameProgress.h"
#include "platform/TestInterstitials.h"
#include "screens/boot/InitGlobals.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace adstest {

struct AdsGame {
    explicit AdsGame(config::PlatformKind platform = config::PlatformKind::Android,
                     std::filesystem::path dataDir = {}, std::filesystem::path contentDir = {}, int w = 480,
                     int h = 854)
        : tg(testsupport::TestGameOptions{.platform = platform,
                                          .displayWidth = w,
                                          .displayHeight = h,
                                          .dataDir = std::move(dataDir),
                                          .contentDir = std::move(contentDir)}) {
        boot::InitGlobals(tg.game());
        auto made = std::make_unique<platform::RecordingInterstitials>();
        net = made.get();
        tg.game().services.ads->interstitials = std::move(made);
    }
    base::Game& game() { return tg.game(); }
    engine::World& world() { return tg.world(); }

    // The progress holds one world of 11 levels, the first `n` of them completed.
    void completeLevels(int n) {
        data::WorldProgressTransfer w;
        w.worldId = 1;
        w.state = data::StateUnlocked;
        for (int i = 1; i <= 11; ++i) {
            data::LevelProgressTransfer l;
            l.levelId = i;
            l.state = i <= n ? data::StateCompleted : data::StateUnlocked;
            w.levelsProgress.push_back(l);
        }
        game().player.gameProgress.worldsProgress = {w};
    }

    testsupport::TestGame tg;
    platform::RecordingInterstitials* net = nullptr;
};

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Copies of the files the durable writer kept aside for `name`.
inline int KeptAside(const std::filesystem::path& dir, const std::string& name) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        n += e.path().filename().string().rfind(name + ".corrupt-", 0) == 0;
    return n;
}

// One advert of a test catalogue: its name and its links (desktop, Android, iOS, WP).
struct HouseAd {
    std::string name;
    std::string windows, googlePlay, iTunes, wp8;
};

// A content folder like the build's, with its own house-advert catalogue. Adverts named
// after the shipped ones find the shipped pictures.
class HouseAdsContent {
public:
    explicit HouseAdsContent(const std::vector<HouseAd>& ads) {
        const std::filesystem::path built(PELOMIRA_CONTENT_DIR);
        for (const auto& entry : std::filesystem::directory_iterator(built))
            if (entry.path().filename() != "full_screen_home_ads.ini")
                std::filesystem::create_symlink(entry.path(), dir_.path() / entry.path().filename());
        std::ofstream ini(dir_.path() / "full_screen_home_ads.ini");
        for (size_t i = 0; i < ads.size(); ++i) {
            const HouseAd& a = ads[i];
            ini << "[full_screen_home_ad_" << i << "]\nad_name=\"" << a.name << "\"\nurl_Windows=\"" << a.windows
                << "\"\nurl_GooglePlay=\"" << a.googlePlay << "\"\nurl_iTunes=\"" << a.iTunes << "\"\nurl_WP8=\""
                << a.wp8 << "\"\n\n";
        }
    }
    std::filesystem::path path() const { return dir_.path(); }

private:
    testsupport::TempDir dir_;
};

}  // namespace adstest
