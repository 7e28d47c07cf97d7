#include "screens/ads/AnalyticsSink.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "data/DurableFile.h"
#include "platform/Log.h"

namespace ads {

namespace {

bool IsEventLine(const std::string& line) {
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    return j.is_object() && j.contains("category") && j.contains("action");
}

// The lines that read as events, and whether every line did.
struct Lines {
    std::string good;
    long long count = 0;
    bool allGood = true;
};

Lines ReadLines(std::string_view bytes) {
    Lines out;
    std::istringstream in{std::string(bytes)};
    std::string line;
    while (std::getline(in, line)) {
        if (IsEventLine(line)) {
            out.good += line + "\n";
            ++out.count;
        } else {
            out.allGood = false;
        }
    }
    if (!bytes.empty() && bytes.back() != '\n') out.allGood = false;
    return out;
}

}  // namespace

AnalyticsSink::AnalyticsSink(std::filesystem::path file, data::FileSystem& fs, platform::Log& log)
    : LogAnalytics(&log), file_(std::move(file)), fs_(fs), log_(log) {
    const auto judge = [](std::string_view bytes) {
        const Lines l = ReadLines(bytes);
        return data::FileVerdict{true, l.count, l.allGood};
    };
    const data::LoadResult loaded = data::DurableFile(fs_, log_).load(file_, judge, false);
    if (loaded.found()) lines_ = ReadLines(loaded.bytes).good;
}

std::string AnalyticsSink::EventLine(const platform::AnalyticsEvent& e) {
    nlohmann::json j{{"category", e.category}, {"action", e.action}};
    if (!e.label.empty()) {
        j["label"] = e.label;
        j["value"] = e.value;
    }
    return j.dump();
}

void AnalyticsSink::sendEvent(const platform::AnalyticsEvent& e) {
    LogAnalytics::sendEvent(e);
    lines_ += EventLine(e) + "\n";
    data::DurableFile(fs_, log_).save(file_, lines_);
}

}  // namespace ads
