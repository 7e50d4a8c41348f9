#pragma once

#include <optional>
#include <string_view>

namespace leaderboard {

// How a board listing is sorted. Ties always go to the earlier entry, then to the bytewise smaller name,
// so every listing has one defined order.
enum class BoardOrder {
    ScoreDescending,
    ScoreAscending,
    SecondsDescending,
    SecondsAscending,
    DateDescending,
    DateAscending,
};

inline constexpr int kBoardOrderCount = 6;

// The suffix after "pipe" or "json": "" (highest score first), "-asc", "-seconds", "-seconds-asc", "-date",
// "-date-asc". Anything else is no order.
std::optional<BoardOrder> BoardOrderFromSuffix(std::string_view suffix);

}  // namespace leaderboard
