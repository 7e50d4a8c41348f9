#include "server/core/RequestHandler.h"

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "server/core/AccessCodes.h"
#include "server/core/BoardCache.h"
#include "server/core/BoardFormat.h"
#include "server/core/EntryRules.h"
#include "server/core/Log.h"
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

Response Text(int status, std::string body, Route route = Route::Other) {
    Response response;
    response.status = status;
    response.body = std::move(body);
    response.route = route;
    return response;
}

Response NotFound() { return Text(404, "not found\n"); }

Response BadRequest(std::string why, Route route) { return Text(400, std::move(why) + "\n", route); }

Response Board(BoardFormat::Kind format, std::span<const BoardEntry> entries, Route route) {
    Response response;
    response.contentType = BoardFormat::ContentType(format);
    response.body = BoardFormat::Render(format, entries);
    response.route = route;
    return response;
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

// A format name followed by a sort suffix ("json-date-asc"): which format, and which order.
bool ParseListCommand(std::string_view command, BoardFormat::Kind& format, BoardOrder& order) {
    const size_t dash = command.find('-');
    const std::optional<BoardFormat::Kind> parsedFormat = BoardFormat::FromName(command.substr(0, dash));
    if (!parsedFormat) return false;
    const std::optional<BoardOrder> parsed =
        BoardOrderFromSuffix(dash == std::string_view::npos ? std::string_view() : command.substr(dash));
    if (!parsed) return false;
    format = *parsedFormat;
    order = *parsed;
    return true;
}

// A decoded name, or the 400 answer that says why there is none. Every path that takes a name checks it
// here, so a name that could never be stored is refused alike by reads, deletes and writes, whatever
// the back end would make of it.
std::optional<std::string> DecodeName(std::string_view segment, Route route, Response& error) {
    std::optional<std::string> name = PercentDecode(segment);
    if (!name) {
        error = BadRequest("bad escape in name", route);
        return std::nullopt;
    }
    if (const char* problem = NameProblem(*name)) {
        error = BadRequest(std::string("name ") + problem, route);
        return std::nullopt;
    }
    return name;
}

}  // namespace

RequestHandler::RequestHandler(BoardStore& store, std::string publicCode, std::string privateCode,
                               Clock clock, const Metrics* metrics)
    : store_(store),
      publicCode_(std::move(publicCode)),
      privateCode_(std::move(privateCode)),
      clock_(clock ? std::move(clock) : Clock(SystemMicros)),
      metrics_(metrics),
      cache_(std::make_unique<BoardCache>(store)) {}

RequestHandler::~RequestHandler() = default;

Response RequestHandler::Handle(std::string_view target, bool head) const {
    target = target.substr(0, target.find_first_of("?#"));
    std::vector<std::string_view> segments;
    segments.reserve(kMaxSegments);
    if (!SplitPath(target, segments)) return NotFound();
    try {
        if (segments.size() == 1) return Service(segments[0]);

        // Both comparisons always run, so the time taken does not tell which code was close.
        const bool isPublic = AccessCodes::Matches(publicCode_, segments[0]);
        const bool isPrivate = AccessCodes::Matches(privateCode_, segments[0]);
        const std::span<const std::string_view> args(segments.data() + 2, segments.size() - 2);
        if (isPublic) return Read(segments[1], args);
        if (isPrivate) {
            // A HEAD is answered as its GET would be, and a write must not happen for a mere look.
            if (head) return Text(405, "writes need GET\n");
            return Write(segments[1], args);
        }
    } catch (const StoreError& error) {
        Log(std::string("storage error: ") + error.what());
        return Text(503, "storage unavailable\n");
    }
    return NotFound();
}

// The paths without a code: the health check and the metrics. Codes are at least 8 characters, so
// neither can be taken for one.
Response RequestHandler::Service(std::string_view name) const {
    if (name == "healthz") {
        store_.Version();  // throws when the database cannot be reached
        return Text(200, "OK\n", Route::Health);
    }
    if (name == "metrics" && metrics_) {
        Response response = Text(200, metrics_->Render(store_.Count()), Route::Metrics);
        response.contentType = "text/plain; version=0.0.4; charset=utf-8";
        return response;
    }
    return NotFound();
}

Response RequestHandler::Read(std::string_view command, std::span<const std::string_view> args) const {
    if (command.ends_with("-get")) {
        const std::optional<BoardFormat::Kind> format =
            BoardFormat::FromName(command.substr(0, command.size() - 4));
        if (!format || args.size() != 1) return NotFound();
        Response error;
        const std::optional<std::string> name = DecodeName(args[0], Route::Entry, error);
        if (!name) return error;
        std::vector<BoardEntry> found;
        if (std::optional<BoardEntry> entry = store_.Find(*name)) found.push_back(std::move(*entry));
        return Board(*format, found, Route::Entry);
    }
    BoardFormat::Kind format = BoardFormat::Kind::Pipe;
    BoardOrder order = BoardOrder::ScoreDescending;
    if (!ParseListCommand(command, format, order) || args.size() > 2) return NotFound();
    if (args.empty()) return WholeBoard(format, order, Route::Board);
    // One number is how many from the top; two are how many to skip and how many to take.
    std::int64_t skip = 0, take = -1;
    const std::optional<std::int64_t> first = ParseCount(args[0]);
    if (!first) return BadRequest(args.size() == 1 ? "bad count" : "bad skip", Route::Board);
    if (args.size() == 1) {
        take = *first;
    } else {
        skip = *first;
        const std::optional<std::int64_t> second = ParseCount(args[1]);
        if (!second) return BadRequest("bad take", Route::Board);
        take = *second;
    }
    return Board(format, store_.List(order, skip, take), Route::Board);
}

Response RequestHandler::WholeBoard(BoardFormat::Kind format, BoardOrder order, Route route) const {
    Response response;
    response.contentType = BoardFormat::ContentType(format);
    response.cached = cache_->Get(format, order);
    response.route = route;
    return response;
}

Response RequestHandler::Write(std::string_view command, std::span<const std::string_view> args) const {
    if (command == "add" || command.starts_with("add-")) return Add(command, args);
    if (command == "delete") {
        if (args.size() != 1) return NotFound();
        Response error;
        const std::optional<std::string> name = DecodeName(args[0], Route::Delete, error);
        if (!name) return error;
        store_.Remove(*name);
        return Text(200, "OK", Route::Delete);
    }
    if (command == "clear") {
        if (!args.empty()) return NotFound();
        store_.Clear();
        return Text(200, "OK", Route::Clear);
    }
    return NotFound();
}

Response RequestHandler::Add(std::string_view command, std::span<const std::string_view> args) const {
    // "add" answers OK; "add-<format><sort>" answers the whole board in that format and order.
    BoardFormat::Kind format = BoardFormat::Kind::Pipe;
    BoardOrder order = BoardOrder::ScoreDescending;
    const bool answersBoard = command != "add";
    if (answersBoard && !ParseListCommand(command.substr(4), format, order)) return NotFound();
    if (args.size() < 2 || args.size() > 4) return NotFound();
    Response error;
    std::optional<std::string> name = DecodeName(args[0], Route::Add, error);
    if (!name) return error;
    BoardEntry entry;
    entry.name = std::move(*name);
    const std::optional<std::int64_t> score = ParseCount(args[1]);
    if (!score) return BadRequest("bad score: a whole number from 0 to 2147483647", Route::Add);
    entry.score = *score;
    if (args.size() >= 3) {
        const std::optional<std::int64_t> seconds = ParseCount(args[2]);
        if (!seconds) return BadRequest("bad seconds: a whole number from 0 to 2147483647", Route::Add);
        entry.seconds = *seconds;
    }
    if (args.size() == 4) {
        std::optional<std::string> text = PercentDecode(args[3]);
        if (!text) return BadRequest("bad escape in text", Route::Add);
        if (const char* problem = TextProblem(*text))
            return BadRequest(std::string("text ") + problem, Route::Add);
        entry.text = std::move(*text);
    }
    entry.dateMicros = clock_();
    store_.Add(entry);
    if (!answersBoard) return Text(200, "OK", Route::Add);
    return WholeBoard(format, order, Route::Add);
}

}  // namespace leaderboard
