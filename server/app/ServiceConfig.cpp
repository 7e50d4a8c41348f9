#include "server/app/ServiceConfig.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <thread>

#include "server/core/AccessCodes.h"

namespace leaderboard {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr const char* kFlags[] = {"port",
                                  "host",
                                  "db",
                                  "pg",
                                  "public-code",
                                  "private-code",
                                  "config",
                                  "threads",
                                  "rate",
                                  "burst",
                                  "connections-per-address"};
// Flags that take no value.
constexpr const char* kSwitches[] = {"trust-forwarded-for"};

// The data folder the game uses too: $XDG_DATA_HOME/tindrel, else ~/.local/share/tindrel.
fs::path DataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "tindrel";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local/share/tindrel";
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return fs::path(entry->pw_dir) / ".local/share/tindrel";
    return fs::current_path();
}

std::optional<int> ParseInt(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

std::map<std::string, std::string> ParseFlags(const std::vector<std::string>& args, bool& help) {
    std::map<std::string, std::string> flags;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            help = true;
            continue;
        }
        if (!arg.starts_with("--")) throw UsageError("unexpected argument '" + arg + "'");
        std::string name = arg.substr(2), value;
        const size_t equals = name.find('=');
        const bool inline_value = equals != std::string::npos;
        if (inline_value) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        if (std::find(std::begin(kSwitches), std::end(kSwitches), name) != std::end(kSwitches)) {
            if (inline_value) throw UsageError("flag '--" + name + "' takes no value");
            flags[name] = "";
            continue;
        }
        if (std::find(std::begin(kFlags), std::end(kFlags), name) == std::end(kFlags))
            throw UsageError("unknown flag '--" + name + "'");
        if (!inline_value) {
            if (i + 1 >= args.size()) throw UsageError("flag '--" + name + "' needs a value");
            value = args[++i];
        }
        flags[name] = value;
    }
    return flags;
}

// The host and port of "http://HOST:PORT/..." (IPv6 hosts in brackets). Nothing for other addresses.
void ReadBaseUrl(const std::string& url, std::optional<std::string>& host, std::optional<int>& port) {
    std::string_view rest = url;
    if (!rest.starts_with("http://")) return;
    rest.remove_prefix(7);
    rest = rest.substr(0, rest.find('/'));
    std::string_view name = rest, digits;
    if (rest.starts_with('[')) {
        const size_t close = rest.find(']');
        if (close == std::string_view::npos) return;
        name = rest.substr(1, close - 1);
        if (rest.size() > close + 1 && rest[close + 1] == ':') digits = rest.substr(close + 2);
    } else if (const size_t colon = rest.rfind(':'); colon != std::string_view::npos) {
        name = rest.substr(0, colon);
        digits = rest.substr(colon + 1);
    }
    if (name.empty()) return;
    host = std::string(name);
    if (!digits.empty()) port = ParseInt(digits, 0, 65535);
}

Json ReadFile(const fs::path& path) {
    std::ifstream file(path);
    if (!file) throw UsageError("cannot read config file " + path.string() + ": " + std::strerror(errno));
    std::stringstream text;
    text << file.rdbuf();
    if (text.str().find_first_not_of(" \t\r\n") == std::string::npos) return Json::object();
    Json json = Json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        throw UsageError("config file " + path.string() + " is not a JSON object");
    return json;
}

std::optional<std::string> StringKey(const Json& json, const char* key, const fs::path& path) {
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) return std::nullopt;
    if (!found->is_string())
        throw UsageError("config file " + path.string() + ": \"" + key + "\" must be a string");
    return found->get<std::string>();
}

std::optional<int> IntKey(const Json& json, const char* key, const fs::path& path) {
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) return std::nullopt;
    if (!found->is_number_integer())
        throw UsageError("config file " + path.string() + ": \"" + key + "\" must be a whole number");
    const auto value = found->get<long long>();
    if (value < -1 || value > 65535)
        throw UsageError("config file " + path.string() + ": \"" + key + "\" is out of range");
    return static_cast<int>(value);
}

// Writes the whole file anew beside the old one and renames it over, so a crash never leaves half a file
// and the codes are never readable by others, not even for a moment.
void WriteFile(const fs::path& path, const Json& json) {
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec)
            throw std::runtime_error("cannot create folder " + path.parent_path().string() + ": " +
                                     ec.message());
    }
    const std::string temporary = path.string() + ".new-" + std::to_string(getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) throw std::runtime_error("cannot write " + temporary + ": " + std::strerror(errno));
    const std::string text = json.dump(2) + "\n";
    const bool written = ::fchmod(fd, 0600) == 0 &&
                         ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                         ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        const int renameError = written ? errno : error;
        ::unlink(temporary.c_str());
        throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(renameError));
    }
}

}  // namespace

ServiceConfig ServiceConfig::Load(const std::vector<std::string>& args) {
    ServiceConfig config;
    const std::map<std::string, std::string> flags = ParseFlags(args, config.help);
    if (config.help) return config;
    auto flag = [&](const char* name) -> std::optional<std::string> {
        const auto found = flags.find(name);
        if (found == flags.end()) return std::nullopt;
        return found->second;
    };

    fs::path path = flag("config") ? fs::path(*flag("config")) : DataFolder() / "leaderboard.json";
    if (path.empty()) throw UsageError("--config needs a file name");
    config.configPath = path.string();
    std::error_code ec;
    const bool exists = fs::exists(path, ec);
    Json file = exists ? ReadFile(path) : Json::object();

    std::optional<std::string> urlHost;
    std::optional<int> urlPort;
    if (const auto url = StringKey(file, "baseUrl", path)) ReadBaseUrl(*url, urlHost, urlPort);

    if (const auto host = flag("host")) {
        config.host = *host;
    } else if (const auto fileHost = StringKey(file, "host", path)) {
        config.host = *fileHost;
    } else if (urlHost) {
        config.host = *urlHost;
    }
    if (config.host.empty()) throw UsageError("the host must not be empty");

    if (const auto port = flag("port")) {
        const auto parsed = ParseInt(*port, 0, 65535);
        if (!parsed) throw UsageError("--port needs a number from 0 to 65535, not '" + *port + "'");
        config.port = *parsed;
    } else if (const auto filePort = IntKey(file, "port", path)) {
        if (*filePort < 0) throw UsageError("config file " + path.string() + ": \"port\" is out of range");
        config.port = *filePort;
    } else if (urlPort) {
        config.port = *urlPort;
    }

    const unsigned cores = std::thread::hardware_concurrency();
    config.threads = static_cast<int>(std::clamp(cores, 2u, 16u));
    if (const auto threads = flag("threads")) {
        const auto parsed = ParseInt(*threads, 1, 256);
        if (!parsed) throw UsageError("--threads needs a number from 1 to 256, not '" + *threads + "'");
        config.threads = *parsed;
    } else if (const auto fileThreads = IntKey(file, "threads", path)) {
        if (*fileThreads < 1 || *fileThreads > 256)
            throw UsageError("config file " + path.string() + ": \"threads\" must be 1 to 256");
        config.threads = *fileThreads;
    }

    // A limit from its flag, else from the file, else the default; 0 turns it off.
    auto limit = [&](const char* flagName, const char* key, int& value) {
        if (const auto text = flag(flagName)) {
            const auto parsed = ParseInt(*text, 0, 1000000);
            if (!parsed)
                throw UsageError(std::string("--") + flagName + " needs a number from 0 to 1000000, not '" +
                                 *text + "'");
            value = *parsed;
        } else if (const auto fromFile = IntKey(file, key, path)) {
            if (*fromFile < 0)
                throw UsageError("config file " + path.string() + ": \"" + key + "\" is out of range");
            value = *fromFile;
        }
    };
    limit("rate", "rate", config.rate);
    limit("burst", "burst", config.burst);
    limit("connections-per-address", "connectionsPerAddress", config.connectionsPerAddress);
    if (flag("trust-forwarded-for")) {
        config.trustForwardedFor = true;
    } else if (const auto found = file.find("trustForwardedFor"); found != file.end() && !found->is_null()) {
        if (!found->is_boolean())
            throw UsageError("config file " + path.string() +
                             ": \"trustForwardedFor\" must be true or false");
        config.trustForwardedFor = found->get<bool>();
    }

    // The flags choose the back end when they name one; otherwise the file does.
    std::optional<std::string> db = flag("db"), pg = flag("pg");
    if (!db && !pg) {
        db = StringKey(file, "db", path);
        pg = StringKey(file, "pg", path);
    }
    if (db && pg)
        throw UsageError("give either a SQLite file (--db) or a PostgreSQL connection (--pg), not both");
    if (pg) {
        if (pg->empty()) throw UsageError("--pg needs a connection string");
        config.pgConninfo = *pg;
    } else if (db) {
        if (db->empty()) throw UsageError("--db needs a file name");
        config.dbPath = *db;
    } else {
        config.dbPath = (path.has_parent_path() ? path.parent_path() : fs::path(".")) / "leaderboard.db";
    }

    std::optional<std::string> publicCode = flag("public-code"), privateCode = flag("private-code");
    const std::optional<std::string> filePublic = StringKey(file, "publicCode", path);
    const std::optional<std::string> filePrivate = StringKey(file, "privateCode", path);
    if (!publicCode) publicCode = filePublic;
    if (!privateCode) privateCode = filePrivate;
    if (!publicCode || !privateCode) {
        // Only new codes go into the file; a code given as a flag stays where it was given.
        if (!publicCode) file["publicCode"] = *(publicCode = AccessCodes::GeneratePublic());
        if (!privateCode) file["privateCode"] = *(privateCode = AccessCodes::GeneratePrivate());
        WriteFile(path, file);
        config.notes.push_back("new access codes written to " + path.string());
    } else if (exists && (filePublic || filePrivate)) {
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && (info.st_mode & 077))
            config.notes.push_back("warning: " + path.string() +
                                   " holds the access codes and other users can read it (chmod 600 it)");
    }
    if (!AccessCodes::IsWellFormed(*publicCode) || !AccessCodes::IsWellFormed(*privateCode))
        throw UsageError("access codes must be 8 to 128 letters, digits, - or _");
    if (*publicCode == *privateCode) throw UsageError("the public and the private code must differ");
    config.publicCode = *publicCode;
    config.privateCode = *privateCode;
    return config;
}

std::string ServiceConfig::Usage() {
    return "usage: tindrel_leaderboard [flags]\n"
           "A self-hosted leaderboard that speaks the dreamlo protocol: reads under the public code\n"
           "(/CODE/pipe, /json, /xml, /quote with sort suffixes and /SKIP/TAKE, /FORMAT-get/NAME),\n"
           "writes under the private code (/CODE/add..., /delete/NAME, /clear), GET /healthz and\n"
           "GET /metrics (Prometheus text). Serve it to the world behind a TLS reverse proxy.\n"
           "\n"
           "  --port N            port to listen on (0 picks a free one; default 47813)\n"
           "  --host ADDR         address to listen on (default 127.0.0.1)\n"
           "  --db PATH           SQLite file for the board (default leaderboard.db beside the config file)\n"
           "  --pg CONNINFO       keep the board in PostgreSQL instead (a libpq connection string);\n"
           "                      several instances may share one database\n"
           "  --public-code C     read code (default: from the config file)\n"
           "  --private-code C    write code (default: from the config file)\n"
           "                      codes are 8 to 128 letters, digits, - or _\n"
           "  --config FILE       JSON settings (default $XDG_DATA_HOME/tindrel/leaderboard.json);\n"
           "                      missing codes are generated and stored there with mode 0600\n"
           "  --threads N         worker threads (default: one per core, 2 to 16)\n"
           "  --rate N            requests a second per client address (default 50; 0: no limit)\n"
           "  --burst N           requests a client address may send at once (default 100)\n"
           "  --connections-per-address N\n"
           "                      open connections per client address (default 64; 0: no limit)\n"
           "  --trust-forwarded-for\n"
           "                      connections from this machine are a reverse proxy's: limit the\n"
           "                      client it names in X-Forwarded-For instead\n"
           "Over a limit the answer is 429 with Retry-After. Flags win over the config file's keys\n"
           "(\"port\", \"host\", \"db\", \"pg\", \"threads\", \"rate\", \"burst\", "
           "\"connectionsPerAddress\",\n"
           "\"trustForwardedFor\", \"publicCode\", \"privateCode\").\n"
           "Prints \"listening on HOST:PORT\" once ready; SIGTERM or SIGINT stops it.\n";
}

}  // namespace leaderboard
