#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

#include "server/core/BoardFormat.h"
#include "server/core/BoardOrder.h"
#include "server/core/BoardStore.h"
#include "server/core/Response.h"

namespace leaderboard {

// The rendered whole board of each format and order, kept (with its gzip form) until the board's
// version changes. One request renders a stale slot while the others asking for it wait, so a burst
// of reads after a write renders the board once.
class BoardCache {
public:
    explicit BoardCache(BoardStore& store) : store_(store) {}

    std::shared_ptr<const CachedBody> Get(BoardFormat::Kind format, BoardOrder order);

private:
    struct Slot {
        std::mutex mutex;
        std::int64_t version = 0;
        std::shared_ptr<const CachedBody> body;
    };

    BoardStore& store_;
    std::array<std::array<Slot, kBoardOrderCount>, BoardFormat::kKindCount> slots_;
};

}  // namespace leaderboard
