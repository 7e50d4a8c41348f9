#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/render/RgbImage.h"

namespace Tindrel {

// Shares a picture of the latest death or finish, with a line of text and the store page address,
// through the device's share sheet. The picture is taken at the end of the frame in which the run
// ended; one file, replaced each time, in the cache folder. The store page address is configuration
// (assets/ShareConfiguration.json), read also by the home screen's rate button.
class ShareManager : public engine::Behaviour {
public:
    struct Authored {
        std::string shareText = "Can you beat my score!!!";
        std::string shareSubject = "Share With";
        std::string appUrl;
    };

    static constexpr const char* kScreenshotFileName = "Screenshot.png";

    ShareManager() : ShareManager(Authored{}) {}
    explicit ShareManager(Authored authored);

    const std::string& AppUrl() const { return authored_.appUrl; }
    // The cache folder joined with "Screenshot.png".
    static std::string ScreenshotFilePath();
    // What a share says: the share text, a space and the store page address.
    std::string ShareMessage() const { return authored_.shareText + " " + authored_.appUrl; }

    // Takes the picture at the end of this frame (CRTakeScreenshot on this object). Without a drawn
    // frame (headless) nothing is written and an earlier picture stays.
    void CreateScreenshot();
    // Opens the share sheet with the picture, a replay of the run where the session keeps them, the
    // subject and the message; before any picture was ever taken, without the picture. Answers where
    // the share went (empty: nowhere).
    std::string ShareScreenshot() const;

    engine::Routine CRTakeScreenshot();

private:
    const Authored authored_{};
    engine::RgbImage texture;  // kept, so later pictures reuse its pixels
};

}  // namespace Tindrel
