#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "server/core/BoardFormat.h"
#include "server/core/BoardOrder.h"
#include "server/core/BoardStore.h"
#include "server/core/Response.h"

namespace leaderboard {

// The rendered whole board of each format and order, kept (with its gzip form) until the board's
// version changes; its gzip form is made when it is asked for a second time. One request renders a stale slot
// while the others that found the same version wait for it, so a burst of reads after a write renders the
// board once. A listing the store cannot vouch for (a write was in flight) is not kept: then each waiting
// request renders its own, side by side.
class BoardCache {
public:
    explicit BoardCache(BoardStore& store) : store_(store) {}

    std::shared_ptr<const CachedBody> Get(BoardFormat::Kind format, BoardOrder order);

private:
    struct Slot {
        std::mutex mutex;
        std::condition_variable rendered;
        std::int64_t version = 0;  // of `body`
        std::shared_ptr<const CachedBody> body;
        bool rendering = false;  // a request renders for `renderingVersion`; the others wait for it
        std::int64_t renderingVersion = 0;
        std::uint64_t renders = 0;  // finished renders of waited-for requests
        std::uint64_t uses = 0;     // requests `body` has answered
    };

    // The slot's board for one more request; its mutex is held.
    static std::shared_ptr<const CachedBody> Reuse(Slot& slot);

    std::shared_ptr<const CachedBody> Render(BoardFormat::Kind format, BoardOrder order, Slot& slot);

    BoardStore& store_;
    std::array<std::array<Slot, kBoardOrderCount>, BoardFormat::kKindCount> slots_;
};

}  // namespace leaderboard
