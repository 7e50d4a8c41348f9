#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/RgbImage.h"

namespace engine {

// Reading the drawn frame back and writing it as PNG.
class ScreenCapture {
public:
    using Callback = std::function<void(const RgbImage&)>;

    // The frame drawn so far (the back buffer), valid after the renderer drew and before the window
    // presents: in end-of-frame routines and systems' EndFrame. False with no GL context.
    static bool ReadScreen(RgbImage& out);
    // False with the reason when the file cannot be written.
    static bool WritePng(const RgbImage& image, const std::string& path, std::string& error);
    static bool ReadPng(const std::string& path, RgbImage& out, std::string& error);

    // Writes the next rendered frame to a PNG file at the end of that frame.
    static void CaptureScreenshot(const std::string& path);
    // Hands the next rendered frame to the callback at the end of that frame.
    static void RequestNextFrame(Callback callback);
    static bool pending() { return !requests_.empty(); }

    // The renderer's EndFrame: serves the requests made before this frame was drawn.
    static void ServiceRequests();
    // Forgets requests that no frame will serve (the renderer is gone).
    static void DropRequests() { requests_.clear(); }

private:
    static inline std::vector<Callback> requests_;
    static inline RgbImage frame_;
};

}  // namespace engine
