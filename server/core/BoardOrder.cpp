#include "server/core/BoardOrder.h"

namespace leaderboard {

std::optional<BoardOrder> BoardOrderFromSuffix(std::string_view suffix) {
    if (suffix.empty()) return BoardOrder::ScoreDescending;
    if (suffix == "-asc") return BoardOrder::ScoreAscending;
    if (suffix == "-seconds") return BoardOrder::SecondsDescending;
    if (suffix == "-seconds-asc") return BoardOrder::SecondsAscending;
    if (suffix == "-date") return BoardOrder::DateDescending;
    if (suffix == "-date-asc") return BoardOrder::DateAscending;
    return std::nullopt;
}

}  // namespace leaderboard
