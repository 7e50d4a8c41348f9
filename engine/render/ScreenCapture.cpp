#include "engine/render/ScreenCapture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Gl.h"

namespace engine {

bool ScreenCapture::ReadScreen(RgbImage& out) {
    if (!Gl::ready()) return false;
    const int w = Screen::width(), h = Screen::height();
    if (w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    // The window's own framebuffer, whatever an overlay left bound.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
#ifdef __EMSCRIPTEN__
    // WebGL reads the screen back as RGBA only.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (size_t i = 0, n = static_cast<size_t>(w) * static_cast<size_t>(h); i < n; ++i)
        std::memcpy(&out.pixels[i * 3], &rgba[i * 4], 3);
#else
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, out.pixels.data());
#endif
    // OpenGL's rows run from the bottom; pictures' from the top.
    const size_t row = static_cast<size_t>(w) * 3;
    std::vector<uint8_t> swap(row);
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = &out.pixels[static_cast<size_t>(y) * row];
        uint8_t* b = &out.pixels[static_cast<size_t>(h - 1 - y) * row];
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return glGetError() == GL_NO_ERROR;
}

bool ScreenCapture::WritePng(const RgbImage& image, const std::string& path, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3) {
        error = "cannot write " + path + ": the image is empty";
        return false;
    }
    // stb reports no reason; a failed open is the usual one.
    if (FILE* probe = std::fopen(path.c_str(), "wb")) {
        std::fclose(probe);
    } else {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 3, image.pixels.data(), image.width * 3)) {
        error = "cannot write " + path + " as PNG";
        return false;
    }
    return true;
}

bool ScreenCapture::ReadPng(const std::string& path, RgbImage& out, std::string& error) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 3);
    if (!data) {
        error = "cannot read " + path + ": " + stbi_failure_reason();
        return false;
    }
    out.width = w;
    out.height = h;
    out.pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    stbi_image_free(data);
    return true;
}

void ScreenCapture::CaptureScreenshot(const std::string& path) {
    RequestNextFrame([path](const RgbImage& image) {
        std::string error;
        if (!WritePng(image, path, error)) Log::Say("%s", error.c_str());
    });
}

void ScreenCapture::RequestNextFrame(Callback callback) { requests_.push_back(std::move(callback)); }

void ScreenCapture::ServiceRequests() {
    if (requests_.empty()) return;
    std::vector<Callback> serving;
    serving.swap(requests_);  // a callback may ask for the frame after
    const bool ok = ReadScreen(frame_);
    if (!ok) Log::Say("cannot read the frame back for a capture");
    for (Callback& c : serving)
        if (ok) c(frame_);
}

}  // namespace engine
