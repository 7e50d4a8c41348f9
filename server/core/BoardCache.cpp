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
    if (slot.body && slot.version == version) return Reuse(slot);
    if (slot.rendering && slot.renderingVersion == version) {
        const std::uint64_t renders = slot.renders;
        slot.rendered.wait(lock, [&] { return slot.renders != renders; });
        if (slot.body && slot.version == version) return Reuse(slot);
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
    if (listing.version) {
        std::lock_guard lock(slot.mutex);
        slot.version = *listing.version;
        slot.body = body;
        slot.uses = 1;
    }
    return body;
}

// Packing costs several renderings, so a board is packed only once it is asked for a second time: while
// writes come faster than reads, every board is sent once, plain, as it was rendered.
std::shared_ptr<const CachedBody> BoardCache::Reuse(Slot& slot) {
    if (slot.uses++ == 1 && slot.body->gzip.empty() && slot.body->body.size() >= kMinGzipBytes) {
        auto packed = std::make_shared<CachedBody>();
        packed->body = slot.body->body;
        packed->gzip = Gzip(packed->body, 6);
        slot.body = std::move(packed);
    }
    return slot.body;
}

}  // namespace leaderboard
