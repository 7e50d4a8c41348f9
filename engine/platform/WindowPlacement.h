#pragma once

#include <optional>
#include <span>
#include <string>

namespace engine {

// Where a window sits on the desktop, in screen coordinates: the first window's size fitted to the
// display, and the last size and position kept in a small file between launches.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // Smaller than this is no window to restore.
    static constexpr int kMinWidth = 320;
    static constexpr int kMinHeight = 200;

    // A 16:9 window of about 80% of the usable area (the display less its panels), centred on it;
    // landscape on a portrait display too.
    static WindowPlacement Fit(const WindowPlacement& usable);
    // Whether it can be restored on these usable areas: of a sensible size, no larger than the
    // display it is on, and with its top-left quarter on that display (so its title bar can be grabbed).
    static bool Fits(const WindowPlacement& window, std::span<const WindowPlacement> displays);

    // The file holds "x y width height"; nullopt when it is missing or holds anything else.
    static std::optional<WindowPlacement> Load(const std::string& path);
    // False, with a reason, when the file cannot be written.
    static bool Save(const std::string& path, const WindowPlacement& placement, std::string& error);

    bool operator==(const WindowPlacement&) const = default;
};

}  // namespace engine
