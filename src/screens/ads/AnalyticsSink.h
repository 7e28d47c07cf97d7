#pragma once
// Where the desktop build sends analytics events: to the log, as before, and as one JSON
// line each to "analytics_events.jsonl" in the player's folder, so a maker can see what the
// real service would receive. The file is rewritten whole through the durable writer on
// every event; a damaged file is kept aside and its readable lines are kept.
#include <filesystem>
#include <string>

#include "platform/Services.h"

namespace data {
class FileSystem;
}

namespace ads {

inline constexpr const char* AnalyticsEventsFileName = "analytics_events.jsonl";

class AnalyticsSink : public platform::LogAnalytics {
public:
    AnalyticsSink(std::filesystem::path file, data::FileSystem& fs, platform::Log& log);
    void sendEvent(const platform::AnalyticsEvent& e) override;

    // One event as its file line (without the line break).
    static std::string EventLine(const platform::AnalyticsEvent& e);

private:
    std::filesystem::path file_;
    data::FileSystem& fs_;
    platform::Log& log_;
    std::string lines_;  // every event of the file, each ending in '\n'
};

}  // namespace ads
