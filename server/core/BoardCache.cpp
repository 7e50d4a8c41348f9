#include "server/core/BoardCache.h"

#include "server/core/Gzip.h"

namespace leaderboard {

namespace {

// Below this a gzip stream saves too little to be worth its header and the client's work.
constexpr std::size_t kMinGzipBytes = 256;

}  // namespace

std::shared_ptr<const CachedBody> BoardCache::Get(BoardFormat::Kind format, BoardOrder order) {
    const std::int64_t version = store_.Version();
    Slot& slot = slots_[static_cast<size_t>(format)][static_cast<size_t>(order)];
    std::lock_guard lock(slot.mutex);
    if (slot.body && slot.version == version) return slot.body;
    BoardStore::Listing listing = store_.ListWhole(order);
    auto body = std::make_shared<CachedBody>();
    body->body = BoardFormat::Render(format, listing.entries);
    if (body->body.size() >= kMinGzipBytes) body->gzip = Gzip(body->body, 6);
    if (listing.version) {
        slot.version = *listing.version;
        slot.body = body;
    } else {
        slot.body.reset();
    }
    return body;
}

}  // namespace leaderboard
