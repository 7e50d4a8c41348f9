#include "server/core/RequestHandler.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "server/core/AccessCodes.h"
#include "server/core/BoardFormat.h"
#include "server/core/EntryRules.h"
#include "server/core/PercentDecoding.h"

namespace leaderboard {

namespace {

// More segments than the longest valid path ("/code/add/name/score/seconds/text/") is never a valid path.
constexpr size_t kMaxSegments = 8;

std::int64_t SystemMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Response Text(int status, std::string body) { return {status, "text/plain; charset=utf-8", std::move(body)}; }

Response NotFound() { return Text(404, "not found\n"); }

Response BadRequest(std::string why) { return Text(400, std::move(why) + "\n"); }

Response Board(bool json, std::span<const BoardEntry> entries) {
    if (json) return {200, "application/json", BoardFormat::Json(entries)};
    return {200, "text/plain; charset=utf-8", BoardFormat::Pipe(entries)};
}

// Splits "/a/b/c/" into a, b, c. Empty segments other than one trailing "/" make the path invalid.
bool SplitPath(std::string_view path, std::vector<std::string_view>& segments) {
    if (path.empty() || path.front() != '/') return false;
    path.remove_prefix(1);
    if (!path.empty() && path.back() == '/') path.remove_suffix(1);
    if (path.empty()) return false;
    while (true) {
        if (segments.size() == kMaxSegments) return false;
        const size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        if (segment.empty()) return false;
        segments.push_back(segment);
        if (slash == std::string_view::npos) return true;
        path.remove_prefix(slash + 1);
    }
}

// "pipe", "json" and their sort suffixes: which format, and which order.
bool ParseListCommand(std::string_view command, bool& json, BoardOrder& order) {
    std::string_view suffix;
    if (command.starts_with("pipe")) {
        json = false;
        suffix = command.substr(4);
    } else if (command.starts_with("json")) {
        json = true;
        suffix = command.substr(4);
    } else {
        return false;
    }
    const std::optional<BoardOrder> parsed = BoardOrderFromSuffix(suffix);
    if (!parsed) return false;
    order = *parsed;
    return true;
}

// A decoded name, or the 400 answer that says why there is none.
std::optional<std::string> DecodeName(std::string_view segment, Response& error) {
    std::optional<std::string> name = PercentDecode(segment);
    if (!name) {
        error = BadRequest("bad escape in name");
        return std::nullopt;
    }
    if (const char* problem = NameProblem(*name)) {
        error = BadRequest(std::string("name ") + problem);
        return std::nullopt;
    }
    return name;
}

}  // namespace

RequestHandler::RequestHandler(BoardStore& store, std::string publicCode, std::string privateCode,
                               Clock clock)
    : store_(store),
      publicCode_(std::move(publicCode)),
      privateCode_(std::move(privateCode)),
      clock_(clock ? std::move(clock) : Clock(SystemMicros)) {}

Response RequestHandler::Handle(std::string_view target) const {
    target = target.substr(0, target.find_first_of("?#"));
    std::vector<std::string_view> segments;
    segments.reserve(kMaxSegments);
    if (!SplitPath(target, segments) || segments.size() < 2) return NotFound();

    // Both comparisons always run, so the time taken does not tell which code was close.
    const bool isPublic = AccessCodes::Matches(publicCode_, segments[0]);
    const bool isPrivate = AccessCodes::Matches(privateCode_, segments[0]);
    const std::span<const std::string_view> args(segments.data() + 2, segments.size() - 2);
    try {
        if (isPublic) return Read(segments[1], args);
        if (isPrivate) return Write(segments[1], args);
    } catch (const StoreError& error) {
        std::fprintf(stderr, "tindrel_leaderboard: storage error: %s\n", error.what());
        return Text(503, "storage unavailable\n");
    }
    return NotFound();
}

Response RequestHandler::Read(std::string_view command, std::span<const std::string_view> args) const {
    if (command == "pipe-get" || command == "json-get") {
        if (args.size() != 1) return NotFound();
        const std::optional<std::string> name = PercentDecode(args[0]);
        if (!name) return BadRequest("bad escape in name");
        std::vector<BoardEntry> found;
        if (std::optional<BoardEntry> entry = store_.Find(*name)) found.push_back(std::move(*entry));
        return Board(command == "json-get", found);
    }
    bool json = false;
    BoardOrder order = BoardOrder::ScoreDescending;
    if (!ParseListCommand(command, json, order) || args.size() > 2) return NotFound();
    std::int64_t skip = 0, take = -1;
    if (!args.empty()) {
        const std::optional<std::int64_t> parsed = ParseCount(args[0]);
        if (!parsed) return BadRequest("bad skip");
        skip = *parsed;
    }
    if (args.size() == 2) {
        const std::optional<std::int64_t> parsed = ParseCount(args[1]);
        if (!parsed) return BadRequest("bad take");
        take = *parsed;
    }
    return Board(json, store_.List(order, skip, take));
}

Response RequestHandler::Write(std::string_view command, std::span<const std::string_view> args) const {
    if (command == "add" || command == "add-pipe" || command == "add-json") return Add(command, args);
    if (command == "delete") {
        if (args.size() != 1) return NotFound();
        const std::optional<std::string> name = PercentDecode(args[0]);
        if (!name) return BadRequest("bad escape in name");
        store_.Remove(*name);
        return Text(200, "OK");
    }
    if (command == "clear") {
        if (!args.empty()) return NotFound();
        store_.Clear();
        return Text(200, "OK");
    }
    return NotFound();
}

Response RequestHandler::Add(std::string_view command, std::span<const std::string_view> args) const {
    if (args.size() < 2 || args.size() > 4) return NotFound();
    Response error;
    std::optional<std::string> name = DecodeName(args[0], error);
    if (!name) return error;
    BoardEntry entry;
    entry.name = std::move(*name);
    const std::optional<std::int64_t> score = ParseCount(args[1]);
    if (!score) return BadRequest("bad score: a whole number from 0 to 2147483647");
    entry.score = *score;
    if (args.size() >= 3) {
        const std::optional<std::int64_t> seconds = ParseCount(args[2]);
        if (!seconds) return BadRequest("bad seconds: a whole number from 0 to 2147483647");
        entry.seconds = *seconds;
    }
    if (args.size() == 4) {
        std::optional<std::string> text = PercentDecode(args[3]);
        if (!text) return BadRequest("bad escape in text");
        if (const char* problem = TextProblem(*text)) return BadRequest(std::string("text ") + problem);
        entry.text = std::move(*text);
    }
    entry.dateMicros = clock_();
    store_.Add(entry);
    if (command == "add") return Text(200, "OK");
    return Board(command == "add-json", store_.List(BoardOrder::ScoreDescending, 0, -1));
}

}  // namespace leaderboard
