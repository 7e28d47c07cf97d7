#include "screens/ads/Analytics.h"

#include "platform/Services.h"
#include "base/Game.h"

namespace ads {

void Analytics_Create(base::Game& game) {
    const config::Config& c = game.config;
    if (!c.AnalyticsEnabled) return;
    const std::string& trackingId = c.isIOS() ? c.GoogleAnalytics_AppId_iOS : c.GoogleAnalytics_AppId_Android;
    game.services.analytics->init(trackingId);
}

}  // namespace ads
