#pragma once

#include <string_view>

namespace leaderboard {

// One line on stderr, prefixed with the program's name. The same line again and again (a client
// repeating a failing request) is printed once; the repeats are counted and reported as
// "last message repeated 1,204 times" when another line comes or when FlushLogRepeats finds the
// count old enough, so a flood of failures cannot fill the disk.
void Log(std::string_view message);

// Reports counted repeats older than a few seconds; `force` reports them whatever their age.
void FlushLogRepeats(bool force = false);

}  // namespace leaderboard
