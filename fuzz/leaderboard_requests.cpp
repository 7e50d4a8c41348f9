// The leaderboard service's request paths, one per line of the input, handled in turn against a real
// SQLite board, so that writes and the reads after them meet. Nothing may crash or fail in the store,
// and every answer is one the service means to give.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "fuzz/FuzzScratch.h"
#include "server/core/RequestHandler.h"
#include "server/storage/SqliteBoardStore.h"

namespace {

// Codes as short as the seeds can spell; the service compares them whole either way.
constexpr const char* kPublicCode = "pub";
constexpr const char* kPrivateCode = "priv";

leaderboard::SqliteBoardStore& Store() {
    static leaderboard::SqliteBoardStore store((fuzz::ScratchFolder() / "board.db").string(), 1);
    return store;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const leaderboard::RequestHandler handler(Store(), kPublicCode, kPrivateCode,
                                                     [] { return std::int64_t{1700000000000000}; });
    // Each input starts from an empty board, so an input alone reproduces what it found.
    Store().Clear();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view target = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        const leaderboard::Response response = handler.Handle(target);
        if (response.status != 200 && response.status != 400 && response.status != 404)
            fuzz::Fail("an answer the service does not mean to give (storage failed?)");
        if (response.contentType == "application/json" && !nlohmann::json::accept(response.Body()))
            fuzz::Fail("a JSON answer that is not JSON");
    }
    return 0;
}
