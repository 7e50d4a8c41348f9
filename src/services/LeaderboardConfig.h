#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tindrel {

// Where the online leaderboard lives and the board's two codes, kept in a file of the data folder
// ("leaderboard.json", readable by the player only), so no address or code is built into the game:
//   {"baseUrl": "http://127.0.0.1:47813/", "privateCode": "<44 letters and digits>",
//    "publicCode": "<24 hexadecimal digits>"}
// The first start writes it with the local service's address and freshly drawn codes. Other keys
// (the local service keeps its own settings there) are left alone.
class LeaderboardConfig {
public:
    static constexpr int kDefaultPort = 47813;
    static constexpr std::string_view kFileName = "leaderboard.json";
    static constexpr size_t kPrivateCodeLength = 44;
    static constexpr size_t kPublicCodeLength = 24;

    // The service's address, ending with "/"; the codes are appended to it directly.
    std::string baseUrl;
    // The board's write code and its read code.
    std::string privateCode;
    std::string publicCode;

    // The local service's address with new random codes.
    static LeaderboardConfig Defaults();
    static std::string PathIn(const std::string& dataFolder);

    // Reads the file; when it is missing, writes the defaults there first. A file that does not hold
    // a valid configuration is reported in one line, moved aside (to "<path>.bad") and replaced by the
    // defaults. A file that cannot be read or written is reported and the defaults serve this run.
    static LeaderboardConfig LoadOrCreate(const std::string& path);

    // The configuration in the text, or none with the reason.
    static std::optional<LeaderboardConfig> Parse(std::string_view text, std::string& reason);
    std::string ToJson() const;
    // Writes the file whole (through a temporary file), readable and writable by its owner only.
    bool Write(const std::string& path, std::string& error) const;
};

}  // namespace Tindrel
