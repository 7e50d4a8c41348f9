#include "engine/platform/notifications/NotificationCenter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/LocalClock.h"

namespace engine::notifications {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kFormat = 1;

template <class E, size_t N>
const char* NameOf(E value, const char* const (&names)[N]) {
    const auto i = static_cast<size_t>(value);
    return i < N ? names[i] : names[0];
}

template <class E, size_t N>
E FromName(const std::string& name, const char* const (&names)[N], E fallback) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<E>(i);
    return fallback;
}

constexpr const char* kImportance[] = {"none", "low", "default", "high"};
constexpr const char* kVisibility[] = {"secret", "private", "public"};
constexpr const char* kStyle[] = {"none", "bigText"};

json ToJson(const NotificationChannel& c) {
    return {{"id", c.id},
            {"name", c.name},
            {"description", c.description},
            {"importance", NameOf(c.importance, kImportance)},
            {"canBypassDnd", c.canBypassDnd},
            {"canShowBadge", c.canShowBadge},
            {"enableLights", c.enableLights},
            {"enableVibration", c.enableVibration},
            {"vibrationPattern", c.vibrationPattern},
            {"lockScreenVisibility", NameOf(c.lockScreenVisibility, kVisibility)}};
}

NotificationChannel ChannelFrom(const json& j) {
    NotificationChannel c;
    c.id = j.at("id").get<std::string>();
    c.name = j.value("name", "");
    c.description = j.value("description", "");
    c.importance = FromName(j.value("importance", "default"), kImportance, Importance::Default);
    c.canBypassDnd = j.value("canBypassDnd", false);
    c.canShowBadge = j.value("canShowBadge", false);
    c.enableLights = j.value("enableLights", false);
    c.enableVibration = j.value("enableVibration", false);
    c.vibrationPattern = j.value("vibrationPattern", std::vector<int64_t>{});
    c.lockScreenVisibility =
        FromName(j.value("lockScreenVisibility", "private"), kVisibility, LockScreenVisibility::Private);
    return c;
}

json ToJson(const NotificationCenter::Entry& e) {
    const Notification& n = e.notification;
    return {{"id", e.id},
            {"channel", e.channelId},
            {"title", n.title},
            {"text", n.text},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"fireTime", n.fireTime},
            {"fireTimeLocal", LocalClock::Format(n.fireTime)},  // for a person reading the file
            {"style", NameOf(n.style, kStyle)},
            {"number", n.number},
            {"shouldAutoCancel", n.shouldAutoCancel},
            {"group", n.group},
            {"repeatInterval", n.repeatInterval},
            {"color", n.color ? json(*n.color) : json(nullptr)}};
}

NotificationCenter::Entry EntryFrom(const json& j) {
    NotificationCenter::Entry e;
    e.id = j.at("id").get<int>();
    e.channelId = j.at("channel").get<std::string>();
    Notification& n = e.notification;
    n.title = j.value("title", "");
    n.text = j.value("text", "");
    n.smallIcon = j.value("smallIcon", "");
    n.largeIcon = j.value("largeIcon", "");
    n.fireTime = j.at("fireTime").get<double>();
    n.style = FromName(j.value("style", "none"), kStyle, NotificationStyle::None);
    n.number = j.value("number", 0);
    n.shouldAutoCancel = j.value("shouldAutoCancel", false);
    n.group = j.value("group", "");
    n.repeatInterval = j.value("repeatInterval", 0.0);
    if (const auto c = j.find("color"); c != j.end() && !c->is_null()) n.color = c->get<uint32_t>();
    return e;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

NotificationCenter::NotificationCenter(std::string path) : path_(std::move(path)) {}

NotificationCenter::State NotificationCenter::Load() const {
    State state;
    std::ifstream in(path_);
    if (!in) return state;  // nothing kept yet
    try {
        const json j = json::parse(in);
        state.nextId = j.at("nextId").get<int>();
        for (const json& c : j.at("channels")) state.channels.push_back(ChannelFrom(c));
        for (const json& n : j.at("notifications")) state.notifications.push_back(EntryFrom(n));
        // Ids stay positive and unique even in a hand-edited file.
        for (const Entry& e : state.notifications)
            if (e.id >= state.nextId && e.id < std::numeric_limits<int>::max()) state.nextId = e.id + 1;
        if (state.nextId < 1) state.nextId = 1;
        return state;
    } catch (const json::exception& error) {
        in.close();
        const std::string aside = path_ + ".unreadable";
        std::error_code ec;
        fs::rename(path_, aside, ec);
        Log::Say("%s is unreadable (%s); moved to %s, starting with no notifications", path_.c_str(),
                 error.what(), aside.c_str());
        return State{};
    }
}

void NotificationCenter::Save(const State& state) const {
    json channels = json::array(), notifications = json::array();
    for (const NotificationChannel& c : state.channels) channels.push_back(ToJson(c));
    for (const Entry& e : state.notifications) notifications.push_back(ToJson(e));
    const std::string text = json{{"format", kFormat},
                                  {"nextId", state.nextId},
                                  {"channels", channels},
                                  {"notifications", notifications}}
                                 .dump(2) +
                             "\n";

    std::error_code ec;
    if (const fs::path folder = fs::path(path_).parent_path(); !folder.empty())
        fs::create_directories(folder, ec);
    const std::string temp = path_ + ".tmp";
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = fd >= 0 && WriteAll(fd, text) && fsync(fd) == 0;
    const int err = errno;
    if (fd >= 0) ok = close(fd) == 0 && ok;
    if (ok) {
        fs::rename(temp, path_, ec);
        if (!ec) return;
        Log::Say("cannot store the notifications in %s: %s", path_.c_str(), ec.message().c_str());
    } else {
        Log::Say("cannot store the notifications in %s: %s", temp.c_str(), std::strerror(err));
    }
    fs::remove(temp, ec);
}

void NotificationCenter::CancelWhere(bool displayed) {
    State state = Load();
    const double now = LocalClock::NowSecondsSinceEpoch();
    // Every start cancels both kinds: a store with nothing to cancel is not written (a synced write
    // each time was a good part of the start-up).
    if (std::erase_if(state.notifications,
                      [&](const Entry& e) { return (e.notification.fireTime <= now) == displayed; }) > 0)
        Save(state);
}

void NotificationCenter::CancelAllDisplayedNotifications() { CancelWhere(true); }
void NotificationCenter::CancelAllScheduledNotifications() { CancelWhere(false); }

void NotificationCenter::RegisterNotificationChannel(const NotificationChannel& channel) {
    State state = Load();
    const auto same = std::find_if(state.channels.begin(), state.channels.end(),
                                   [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (same != state.channels.end() && *same == channel) return;
    if (same != state.channels.end())
        *same = channel;
    else
        state.channels.push_back(channel);
    Save(state);
}

int NotificationCenter::SendNotification(const Notification& notification, const std::string& channelId) {
    State state = Load();
    const bool known = std::any_of(state.channels.begin(), state.channels.end(),
                                   [&](const NotificationChannel& c) { return c.id == channelId; });
    if (!known) {
        Log::Say("notification \"%s\" not sent: no channel \"%s\" is registered", notification.title.c_str(),
                 channelId.c_str());
        return -1;
    }
    const int id = state.nextId;
    state.nextId = id < std::numeric_limits<int>::max() ? id + 1 : 1;
    state.notifications.push_back({id, channelId, notification});
    Save(state);
    return id;
}

std::vector<NotificationChannel> NotificationCenter::Channels() const { return Load().channels; }

std::vector<NotificationCenter::Entry> NotificationCenter::Notifications() const {
    return Load().notifications;
}

std::vector<NotificationCenter::Entry> NotificationCenter::ScheduledNotifications() const {
    std::vector<Entry> all = Load().notifications;
    const double now = LocalClock::NowSecondsSinceEpoch();
    std::erase_if(all, [now](const Entry& e) { return e.notification.fireTime <= now; });
    return all;
}

}  // namespace engine::notifications
