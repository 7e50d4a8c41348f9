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
    std::unique_lock lock(slot.mutex);
    if (slot.body && slot.version == version) return slot.body;
    if (slot.rendering && slot.renderingVersion == version) {
        const std::uint64_t renders = slot.renders;
        slot.rendered.wait(lock, [&] { return slot.renders != renders; });
        if (slot.body && slot.version == version) return slot.body;
        // Not kept: this request's own reading follows.
    }
    const bool leader = !slot.rendering;
    if (leader) {
        slot.rendering = true;
        slot.renderingVersion = version;
    }
    lock.unlock();
    // However the rendering ends, those waiting for it are let go.
    struct Release {
        Slot& slot;
        bool leader;
        ~Release() {
            if (!leader) return;
            std::lock_guard relock(slot.mutex);
            slot.rendering = false;
            ++slot.renders;
            slot.rendered.notify_all();
        }
    } release{slot, leader};
    return Render(format, order, slot);
}

std::shared_ptr<const CachedBody> BoardCache::Render(BoardFormat::Kind format, BoardOrder order, Slot& slot) {
    BoardStore::Listing listing = store_.ListWhole(order);
    auto body = std::make_shared<CachedBody>();
    body->body = BoardFormat::Render(format, listing.entries);
    if (body->body.size() >= kMinGzipBytes) body->gzip = Gzip(body->body, 6);
    if (listing.version) {
        std::lock_guard lock(slot.mutex);
        slot.version = *listing.version;
        slot.body = body;
    }
    return body;
}

}  // namespace leaderboard
