#include "ads/Analytics.h"

#include "platform/Services.h"
#include "shell/Game.h"

namespace ads {

void Analytics_Create(shell::Game& game) {
    const shell::Config& c = game.config;
    if (!c.AnalyticsEnabled || !game.services.analytics) return;
    const std::string& trackingId = c.isIOS() ? c.GoogleAnalytics_AppId_iOS : c.GoogleAnalytics_AppId_Android;
    game.services.analytics->init(trackingId);
}

}  // namespace ads
