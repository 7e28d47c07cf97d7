#include "platform/Services.h"

#include <SDL.h>

#include "platform/Log.h"

namespace platform {

void SdlUrlOpener::open(const std::string& url) {
    opened_.push_back(url);
    log_.line("open url: " + url);
    if (SDL_OpenURL(url.c_str()) != 0) log_.line(std::string("open url failed: ") + SDL_GetError());
}

void LogAnalytics::init(const std::string& trackingId) {
    if (log_) log_->line("analytics: init " + trackingId);
}

void LogAnalytics::sendEvent(const AnalyticsEvent& e) {
    sent_.push_back(e);
    if (log_)
        log_->line("analytics: event " + e.category + " / " + e.action + " / " + e.label + " / " +
                   std::to_string(e.value));
}

}  // namespace platform
