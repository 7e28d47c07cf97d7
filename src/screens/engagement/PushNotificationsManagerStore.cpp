#include "screens/engagement/PushNotificationsManagerStore.h"

#include <algorithm>

#include "data/DurableFile.h"
#include "platform/Log.h"

namespace engagement {

namespace {

nlohmann::json ToJson(const platform::Notification& n) {
    return {{"id", n.id}, {"title", n.title}, {"message", n.message}, {"data", n.data}, {"fireAt", n.fireAt.toString()}};
}

bool FromJson(const nlohmann::json& j, platform::Notification& n) {
    if (!j.is_object() || !j.contains("id") || !j["id"].is_number_integer() || !j.contains("fireAt") ||
        !j["fireAt"].is_string())
        return false;
    n.id = j["id"].get<int>();
    n.title = j.value("title", "");
    n.message = j.value("message", "");
    n.data = j.value("data", "");
    return platform::DateTime::parse(j["fireAt"].get<std::string>(), n.fireAt);
}

std::string Serialise(const std::vector<platform::Notification>& items, int nextId) {
    return nlohmann::json{{"nextId", nextId}, {"notifications", NotificationsToJson(items)}}.dump(2) + "\n";
}

struct Parsed {
    std::vector<platform::Notification> items;
    int nextId = 1;
    bool usable = false;
    bool whole = false;
};

Parsed Parse(std::string_view bytes) {
    Parsed p;
    const nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("notifications") || !j["notifications"].is_array())
        return p;
    p.usable = true;
    bool allRead = true;
    for (const auto& item : j["notifications"]) {
        platform::Notification n;
        if (FromJson(item, n)) p.items.push_back(n);
        else allRead = false;
    }
    int highest = 0;
    for (const auto& n : p.items) highest = std::max(highest, n.id);
    p.nextId = std::max(highest + 1, j.value("nextId", 1));
    p.whole = allRead && Serialise(p.items, p.nextId) == bytes;
    return p;
}

}  // namespace

nlohmann::json NotificationsToJson(const std::vector<platform::Notification>& list) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& n : list) out.push_back(ToJson(n));
    return out;
}

StoredNotifications::StoredNotifications(std::filesystem::path file, data::FileSystem& fs, platform::Log& log)
    : file_(std::move(file)), fs_(fs), log_(log) {
    load();
}

void StoredNotifications::load() {
    data::DurableFile durable(fs_, log_);
    const data::LoadResult r = durable.load(
        file_,
        [](std::string_view bytes) {
            const Parsed p = Parse(bytes);
            // The list shrinks by design (a start cancels everything), so a shorter list is
            // no worse than its backup: every readable file yields the same.
            return data::FileVerdict{p.usable, p.usable ? 1 : 0, p.whole};
        },
        true);
    if (!r.found()) return;
    const Parsed p = Parse(r.bytes);
    items_ = p.items;
    nextId_ = p.nextId;
}

void StoredNotifications::save() {
    data::DurableFile durable(fs_, log_);
    if (!durable.save(file_, Serialise(items_, nextId_)))
        log_.line("notifications: not saved, kept in memory until the next change");
}

int StoredNotifications::schedule(const std::string& title, const std::string& message, const std::string& data,
                                  platform::DateTime fireAt) {
    const int id = nextId_++;
    items_.push_back({id, title, message, data, fireAt});
    save();
    return id;
}

void StoredNotifications::cancel(int id) {
    const auto before = items_.size();
    std::erase_if(items_, [&](const platform::Notification& n) { return n.id == id; });
    if (items_.size() != before) save();
}

}  // namespace engagement
