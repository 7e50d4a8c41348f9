#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/core/BoardEntry.h"
#include "server/core/BoardOrder.h"

namespace leaderboard {

// A storage failure (database gone, disk full, ...). The request that met it fails; the service goes on.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the board lives. Every call may come from any worker thread at the same time.
class BoardStore {
public:
    virtual ~BoardStore() = default;

    // Inserts the entry, or replaces the stored one of that name only when the new score is higher
    // (score, seconds, text and date then all come from the new entry).
    virtual void Add(const BoardEntry& entry) = 0;
    // Entries in the given order, leaving out the first `skip`; at most `take` of them, all when take < 0.
    virtual std::vector<BoardEntry> List(BoardOrder order, std::int64_t skip, std::int64_t take) = 0;
    virtual std::optional<BoardEntry> Find(const std::string& name) = 0;
    virtual void Remove(const std::string& name) = 0;
    virtual void Clear() = 0;
    virtual std::int64_t Count() = 0;

    // A number that changes whenever the board changes, by a write from this process or from any other
    // sharing the database. Cheap: it is asked before every cached read.
    virtual std::int64_t Version() = 0;

    // The whole board in `order`, and a version it is known to be current for (every write that
    // Version() had shown by then is in it). No version when that cannot be told: the listing may be
    // answered once but not kept.
    struct Listing {
        std::vector<BoardEntry> entries;
        std::optional<std::int64_t> version;
    };
    virtual Listing ListWhole(BoardOrder order) {
        Listing listing;
        // The version first: a write between the two makes the kept listing look older than it is,
        // which costs one needless reread, never a stale answer.
        listing.version = Version();
        listing.entries = List(order, 0, -1);
        return listing;
    }
};

}  // namespace leaderboard
