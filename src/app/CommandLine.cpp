#include "src/app/CommandLine.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

namespace Tindrel {

namespace {

namespace fs = std::filesystem;

bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    long long v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || p != end || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool ParseSeconds(const std::string& s, float& out) {
    // from_chars for floats is not in this standard library yet: strtof with a full-match check.
    if (s.empty()) return false;
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v) || v <= 0.f || v > 1.f) return false;
    out = v;
    return true;
}

// Any finite shift within a century, so the clock stays inside the calendar.
bool ParseOffset(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    constexpr double kCentury = 100.0 * 366 * 86400;
    if (end != s.c_str() + s.size() || !std::isfinite(v) || std::fabs(v) > kCentury) return false;
    out = v;
    return true;
}

// A number within [lo, hi] (the advertising network's chances and delays).
bool ParseReal(const std::string& s, double lo, double hi, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

// What the game does with a path it is given, so it can be checked before anything is made.
enum class PathUse { None, Folder, WrittenFile };

// Flags whose value is a path or a name, kept as given.
struct NamedValue {
    const char* flag;
    const char* what;  // for "--data-dir needs a folder"
    std::string LaunchOptions::*field;
    PathUse use;
};
constexpr NamedValue kNamedValues[] = {
    {"--data-dir", "a folder", &LaunchOptions::dataDir, PathUse::Folder},
    {"--report", "a file path", &LaunchOptions::reportPath, PathUse::WrittenFile},
    {"--screenshot", "a file path", &LaunchOptions::screenshotPath, PathUse::WrittenFile},
    {"--scene", "a scene name", &LaunchOptions::scene, PathUse::None},
};

const NamedValue* FindNamed(const std::string& flag) {
    for (const NamedValue& named : kNamedValues)
        if (flag == named.flag) return &named;
    return nullptr;
}

// "--x" or "-h"; a lone "-" or a negative number is a value.
bool IsFlag(const std::string& arg) {
    return arg.size() > 1 && arg[0] == '-' && !std::isdigit(static_cast<unsigned char>(arg[1])) &&
           arg[1] != '.';
}

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

// Empty when `folder` is a folder or could be made as one (its nearest existing part is a folder the
// user may write in); else why not.
std::string FolderProblem(const fs::path& folder) {
    std::error_code ec;
    const fs::path wanted = fs::absolute(folder, ec);
    fs::path existing = wanted;
    while (!ec && !fs::exists(existing, ec) && existing.has_relative_path())
        existing = existing.parent_path();
    if (ec) return Quoted(folder) + ": " + ec.message();
    if (fs::is_directory(existing, ec)) {
        if (existing == wanted || ::access(existing.c_str(), W_OK | X_OK) == 0) return {};
        return Quoted(folder) + " cannot be made in " + Quoted(existing) + ": " + std::strerror(errno);
    }
    if (existing == wanted) return Quoted(folder) + " is a file, not a folder";
    return Quoted(folder) + " cannot be made: " + Quoted(existing) + " is a file";
}

// Empty when a file can be written at `path` (missing folders on the way are made); else why not.
std::string WrittenFileProblem(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return Quoted(path) + " is a folder";
    return FolderProblem(fs::absolute(path, ec).parent_path());
}

// "WxH" with both sides within the limits.
bool ParseSize(const std::string& s, int& width, int& height) {
    const size_t x = s.find('x');
    if (x == std::string::npos) return false;
    long long w = 0, h = 0;
    if (!ParseInt(s.substr(0, x), CommandLine::kMinSide, CommandLine::kMaxSide, w) ||
        !ParseInt(s.substr(x + 1), CommandLine::kMinSide, CommandLine::kMaxSide, h))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

const char* CommandLine::Usage() {
    return "Usage: tindrel [options]\n"
           "  --help              show this text\n"
           "  --headless          no window and no sound device; fixed frame time\n"
           "  --offscreen         render without a display (software OpenGL)\n"
           "  --fixed-dt S        frame time in seconds for headless runs (default 0.016667)\n"
           "  --frames N          stop after N frames\n"
           "  --seed N            seed of the random source (default: from the clock)\n"
           "  --data-dir DIR      keep settings in DIR instead of the user's data folder\n"
           "  --report PATH       write a JSON report of the run at exit\n"
           "  --screenshot PATH   write the last rendered frame as PNG\n"
           "  --size WxH          window or offscreen size in pixels (each side 64 to 8192)\n"
           "  --uncapped          draw as fast as possible, past the target frame rate (benchmarks)\n"
           "  --scene NAME        start in the scene NAME\n"
           "  --level N           every run plays level N (1 or more) and saves no progress\n"
           "  --autoplay          a built-in pilot plays the runs\n"
           "  --runs N            headless: play N runs of \"Ingame\" one after another (default 1)\n"
           "  --ad-fill P         advertising: chance 0..1 that a load delivers an ad\n"
           "  --ad-latency S      advertising: seconds a load takes\n"
           "  --ad-watch S        advertising: seconds a full-screen ad runs before it counts as watched\n"
           "  --ad-show-fail P    advertising: chance 0..1 that showing an ad fails\n"
           "  --ad-init-delay S   advertising: seconds until the network is initialised\n"
           "  --clock-offset S    move the local clock by S seconds (86400: tomorrow)\n"
           "  --list-notifications  print the scheduled notifications and exit\n"
           "  --write-config      write the leaderboard configuration when missing, print its path, exit\n"
           "  --summary           headless: print what the runs did (levels, outcomes, coins) at the end\n"
           "  --check-flags ...   (first) check the flags that follow, touch nothing, exit 0 or 2\n"
           "  --record FILE       record a replay of the session to FILE\n"
           "  --replay FILE       play the replay FILE back (headless, --offscreen or in a window)\n"
           "  --frames-dir DIR    with --replay and --offscreen or a window: every frame as a PNG in DIR\n";
}

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
    Result r;
    LaunchOptions& o = r.options;
    auto fail = [&r](std::string msg) {
        r.error = std::move(msg);
        return r;
    };
    std::string playFlag;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Flags with a value take it from the next argument or after "=".
        std::string flag = a, value;
        bool hasInlineValue = false;
        if (const size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            flag = a.substr(0, eq);
            value = a.substr(eq + 1);
            hasInlineValue = true;
        }
        auto takeValue = [&](std::string& out) {
            if (hasInlineValue) {
                out = value;
                return true;
            }
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        auto noValue = [&] { return !hasInlineValue; };
        // A path or name taken from the next argument may not be a flag: "--data-dir --headless" is a
        // forgotten value, not a folder named "--headless". "--data-dir=--x" still names one on purpose.
        auto takeName = [&](std::string& out, const char* what) -> std::string {
            if (!hasInlineValue && i + 1 < args.size() && IsFlag(args[i + 1]))
                return flag + " needs " + what + ", found the flag \"" + args[i + 1] + "\"";
            if (!takeValue(out) || out.empty()) return flag + " needs " + what;
            return {};
        };

        std::string v;
        // A replay brings its own seed and flags of play.
        static constexpr const char* kPlayFlags[] = {
            "--fixed-dt", "--seed",          "--scene",   "--level",        "--autoplay",
            "--runs",     "--clock-offset",  "--ad-fill", "--ad-show-fail", "--ad-latency",
            "--ad-watch", "--ad-init-delay", "--frames"};
        for (const char* play : kPlayFlags)
            if (flag == play) playFlag = flag;
        if (flag == "--help" || flag == "-h") {
            if (!noValue()) return fail(flag + " takes no value");
            o.help = true;
        } else if (flag == "--headless") {
            if (!noValue()) return fail(flag + " takes no value");
            o.headless = true;
        } else if (flag == "--offscreen") {
            if (!noValue()) return fail(flag + " takes no value");
            o.offscreen = true;
        } else if (flag == "--fixed-dt") {
            if (!takeValue(v)) return fail("--fixed-dt needs a number of seconds");
            if (!ParseSeconds(v, o.fixedDt))
                return fail("--fixed-dt: \"" + v + "\" is not a frame time in seconds (above 0, at most 1)");
        } else if (flag == "--frames") {
            long long n = 0;
            if (!takeValue(v)) return fail("--frames needs a count");
            if (!ParseInt(v, 0, std::numeric_limits<int>::max(), n))
                return fail("--frames: \"" + v + "\" is not a frame count (0 or more)");
            o.frames = static_cast<int>(n);
        } else if (flag == "--seed") {
            long long n = 0;
            if (!takeValue(v)) return fail("--seed needs a number");
            if (!ParseInt(v, 0, std::numeric_limits<long long>::max(), n))
                return fail("--seed: \"" + v + "\" is not a non-negative integer");
            o.seed = static_cast<uint64_t>(n);
        } else if (const NamedValue* named = FindNamed(flag)) {
            if (std::string e = takeName(o.*named->field, named->what); !e.empty()) return fail(std::move(e));
        } else if (flag == "--level") {
            long long n = 0;
            if (!takeValue(v)) return fail("--level needs a level number");
            if (!ParseInt(v, 1, std::numeric_limits<int>::max(), n))
                return fail("--level: \"" + v + "\" is not a level (1 or more)");
            o.level = static_cast<int>(n);
        } else if (flag == "--autoplay") {
            if (!noValue()) return fail(flag + " takes no value");
            o.autoplay = true;
        } else if (flag == "--runs") {
            long long n = 0;
            if (!takeValue(v)) return fail("--runs needs a count");
            if (!ParseInt(v, 1, std::numeric_limits<int>::max(), n))
                return fail("--runs: \"" + v + "\" is not a number of runs (1 or more)");
            o.runs = static_cast<int>(n);
        } else if (flag == "--clock-offset") {
            if (!takeValue(v)) return fail("--clock-offset needs a number of seconds");
            if (!ParseOffset(v, o.clockOffset))
                return fail("--clock-offset: \"" + v +
                            "\" is not a number of seconds (at most 100 years either way)");
        } else if (flag == "--size") {
            if (!takeValue(v)) return fail("--size needs a size such as 1280x720");
            if (!ParseSize(v, o.width, o.height))
                return fail("--size: \"" + v + "\" is not a size WxH (each side 64 to 8192)");
        } else if (flag == "--uncapped") {
            if (!noValue()) return fail(flag + " takes no value");
            o.uncapped = true;
        } else if (flag == "--record" || flag == "--replay" || flag == "--frames-dir") {
            if (!takeValue(v) || v.empty())
                return fail(flag + (flag == "--frames-dir" ? " needs a folder" : " needs a file path"));
            (flag == "--record" ? o.recordPath : flag == "--replay" ? o.replayPath : o.framesDir) = v;
        } else if (flag == "--write-config") {
            if (!noValue()) return fail(flag + " takes no value");
            o.writeConfig = true;
        } else if (flag == "--summary") {
            if (!noValue()) return fail(flag + " takes no value");
            o.summary = true;
        } else if (flag == "--list-notifications") {
            if (!noValue()) return fail(flag + " takes no value");
            o.listNotifications = true;
        } else if (flag == "--ad-fill" || flag == "--ad-show-fail" || flag == "--ad-latency" ||
                   flag == "--ad-watch" || flag == "--ad-init-delay") {
            const bool chance = flag == "--ad-fill" || flag == "--ad-show-fail";
            const char* what = chance ? "a chance from 0 to 1" : "a number of seconds (0 to 3600)";
            double x = 0;
            if (!takeValue(v)) return fail(flag + " needs " + what);
            if (!ParseReal(v, 0, chance ? 1 : 3600, x)) return fail(flag + ": \"" + v + "\" is not " + what);
            std::optional<double>& target = flag == "--ad-fill"        ? o.adFill
                                            : flag == "--ad-show-fail" ? o.adShowFail
                                            : flag == "--ad-latency"   ? o.adLatency
                                            : flag == "--ad-watch"     ? o.adWatch
                                                                       : o.adInitDelay;
            target = x;
        } else {
            return fail("unknown option \"" + a + "\"");
        }
    }
    if (o.headless && o.offscreen) return fail("--headless and --offscreen exclude each other");
    if (o.headless && (o.width > 0 || o.uncapped))
        return fail(std::string(o.uncapped ? "--uncapped" : "--size") +
                    " is for a window or --offscreen, not --headless");
    if (!o.recordPath.empty() && o.autoplay && !o.headless)
        return fail(
            "--record with --autoplay needs --headless: on screen the pilots hand over to whoever presses a "
            "key");
    if (!o.replayPath.empty() && !o.recordPath.empty())
        return fail("--record and --replay exclude each other");
    if (!o.replayPath.empty() && !playFlag.empty())
        return fail("--replay plays with the recorded seed and flags: leave out " + playFlag);
    if (!o.framesDir.empty() && (o.replayPath.empty() || o.headless))
        return fail("--frames-dir needs --replay with --offscreen or a window");
    if (!o.replayPath.empty() && !o.screenshotPath.empty())
        return fail(
            "--screenshot does not go with --replay: --frames-dir keeps every frame, the last included");
    if (o.headless && !o.screenshotPath.empty())
        return fail(
            "--screenshot needs a rendered frame: use it with --offscreen or a window, not --headless");
    return r;
}

std::string CommandLine::CheckPaths(const LaunchOptions& o) {
    for (const NamedValue& named : kNamedValues) {
        const std::string& value = o.*named.field;
        if (value.empty() || named.use == PathUse::None) continue;
        const std::string problem =
            named.use == PathUse::Folder ? FolderProblem(value) : WrittenFileProblem(value);
        if (!problem.empty()) return std::string(named.flag) + ": " + problem;
    }
    return {};
}

}  // namespace Tindrel
