#pragma once

#include <limits>
#include <string>

namespace Tindrel {

// The stored numbers the game plays, prices and counts from, read with checks. A hand-edited or damaged
// store can hold any integer: a level of 0 or below, one about to overflow, a character level outside
// its range or a negative purse would otherwise play the wrong record, overflow or turn a price into a
// payment. A value out of range is used as the nearest valid one and said once per key on stderr; the
// store keeps what it holds until the game next writes that key (reading never stores).
class StoredValues {
public:
    StoredValues() = delete;

    static constexpr int kLastLevel = std::numeric_limits<int>::max();

    // The saved level, 1 while none is stored; within 1 .. kLastLevel.
    static int SavedLevel();
    // What is saved once `level` is completed: the next level, or kLastLevel again at the end.
    static int LevelAfter(int level) { return level < kLastLevel ? level + 1 : kLastLevel; }
    // A character's level under its store key, 1 while none is stored; within 1 .. maxLevel.
    static int CharacterLevel(const std::string& key, int maxLevel);
    // The purse, `initial` while nothing is stored; never below 0.
    static int Coins(int initial);
    // The player's leaderboard name; empty while none is stored.
    static std::string Username();

private:
    static int Within(const std::string& key, int fallback, int lo, int hi);
};

}  // namespace Tindrel
