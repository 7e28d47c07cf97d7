#include "screens/boot/PlatformServices.h"

#include "base/Services.h"
#include "data/FileSystem.h"
#include "platform/TestBanner.h"
#include "platform/TestInterstitials.h"
#include "platform/TestRewardedVideo.h"
#include "screens/ads/AnalyticsSink.h"
#include "screens/engagement/PushNotificationsManagerStore.h"

namespace boot {

void InstallPlatformServices(base::Services& s, config::PlatformKind platform, platform::Log& log) {
    const bool phone = platform == config::PlatformKind::Android || platform == config::PlatformKind::IOS;
    if (phone) {
        base::Install<platform::TestRewardedVideo>(s.ads);
        s.ads->interstitials =
            std::make_unique<platform::TestInterstitials>(platform::TestInterstitials::failShareFromEnvironment());
    } else if (platform == config::PlatformKind::WindowsPhone) {
        base::Install<platform::TestBanner>(s.ads);
    }
    base::Install<engagement::StoredNotifications>(s.notifications,
                                                   s.storage.privatePath(engagement::NotificationsFileName),
                                                   data::systemFileSystem(), log);
    base::Install<ads::AnalyticsSink>(s.analytics, s.storage.privatePath(ads::AnalyticsEventsFileName),
                                      data::systemFileSystem(), log);
}

}  // namespace boot
