#include "src/services/LeaderboardConfig.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Folders.h"

namespace Tindrel {

namespace {

constexpr std::string_view kHex = "0123456789abcdef";
constexpr std::string_view kAlphanumeric = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Codes are secrets: drawn from the system's entropy, never from the game's seeded random source.
std::string RandomCode(std::string_view alphabet, size_t length) {
    std::random_device device;
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::string code(length, ' ');
    for (char& c : code) c = alphabet[pick(device)];
    return code;
}

// What the service accepts as a code (it issues letters and digits; hosted boards also use - and _).
bool IsCode(std::string_view s) {
    constexpr std::string_view kCodeCharacters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    return s.size() >= 8 && s.size() <= 128 && s.find_first_not_of(kCodeCharacters) == std::string_view::npos;
}

// An http or https address with a host, ending with "/", and nothing in it that would break a path.
bool IsBaseUrl(std::string_view url) {
    const bool http = url.starts_with("http://");
    if (!http && !url.starts_with("https://")) return false;
    const size_t host = http ? 7 : 8;
    if (url.size() <= host + 1 || url[host] == '/' || !url.ends_with("/")) return false;
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F || c == '?' ||
            c == '#')
            return false;
    return true;
}

std::string ReadCode(const nlohmann::json& json, const char* key, std::string& reason) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string()) {
        reason = std::string("\"") + key + "\" is missing or not a string";
        return {};
    }
    std::string code = it->get<std::string>();
    if (!IsCode(code)) {
        reason = std::string("\"") + key + "\" must be 8 to 128 letters, digits, - or _";
        return {};
    }
    return code;
}

std::string DefaultBaseUrl() {
    return "http://127.0.0.1:" + std::to_string(LeaderboardConfig::kDefaultPort) + "/";
}

}  // namespace

LeaderboardConfig LeaderboardConfig::Defaults() {
    LeaderboardConfig config;
    config.baseUrl = DefaultBaseUrl();
    config.privateCode = RandomCode(kAlphanumeric, kPrivateCodeLength);
    config.publicCode = RandomCode(kHex, kPublicCodeLength);
    return config;
}

std::string LeaderboardConfig::PathIn(const std::string& dataFolder) {
    return engine::Folders::Join(dataFolder, std::string(kFileName));
}

std::optional<LeaderboardConfig> LeaderboardConfig::Parse(std::string_view text, std::string& reason) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        reason = "not a JSON object";
        return std::nullopt;
    }
    // Without an address (a file the service wrote first) the local service is meant.
    LeaderboardConfig config;
    config.baseUrl = DefaultBaseUrl();
    if (const auto url = json.find("baseUrl"); url != json.end()) {
        if (!url->is_string() || !IsBaseUrl(url->get<std::string>())) {
            reason = "\"baseUrl\" must be an http:// or https:// address ending with \"/\"";
            return std::nullopt;
        }
        config.baseUrl = url->get<std::string>();
    }
    config.privateCode = ReadCode(json, "privateCode", reason);
    if (config.privateCode.empty()) return std::nullopt;
    config.publicCode = ReadCode(json, "publicCode", reason);
    if (config.publicCode.empty()) return std::nullopt;
    return config;
}

std::string LeaderboardConfig::ToJson() const {
    nlohmann::ordered_json json;
    json["baseUrl"] = baseUrl;
    json["privateCode"] = privateCode;
    json["publicCode"] = publicCode;
    return json.dump(2) + "\n";
}

bool LeaderboardConfig::Write(const std::string& path, std::string& error) const {
    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::string temporary = path + ".tmp";
    // Made with the owner's permissions only, before a byte of a code is in it.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = temporary + ": " + std::strerror(errno);
        return false;
    }
    ::fchmod(fd, 0600);
    const std::string text = ToJson();
    bool ok = true;
    for (size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    if (ok) ok = ::fsync(fd) == 0;
    if (!ok) error = temporary + ": " + std::strerror(errno);
    ::close(fd);
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = path + ": " + std::strerror(errno);
        ok = false;
    }
    if (!ok) std::remove(temporary.c_str());
    return ok;
}

LeaderboardConfig LeaderboardConfig::LoadOrCreate(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) {
            engine::Log::Say("cannot read the leaderboard configuration %s; using defaults", path.c_str());
            return Defaults();
        }
        std::string reason;
        if (std::optional<LeaderboardConfig> config = Parse(text.str(), reason)) {
            // It holds secrets: keep it private even if it was made readable by others.
            struct stat info {};
            if (::stat(path.c_str(), &info) == 0 && (info.st_mode & 077) != 0) ::chmod(path.c_str(), 0600);
            return *config;
        }
        const std::string aside = path + ".bad";
        std::filesystem::rename(path, aside, ec);
        if (ec) {
            engine::Log::Say(
                "the leaderboard configuration %s is not valid (%s) and cannot be moved aside; "
                "using defaults",
                path.c_str(), reason.c_str());
            return Defaults();
        }
        engine::Log::Say("the leaderboard configuration %s is not valid (%s); kept as %s, writing defaults",
                         path.c_str(), reason.c_str(), aside.c_str());
    }
    LeaderboardConfig config = Defaults();
    std::string error;
    if (!config.Write(path, error))
        engine::Log::Say("cannot write the leaderboard configuration (%s); using defaults", error.c_str());
    return config;
}

}  // namespace Tindrel
