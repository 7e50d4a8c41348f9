#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/render/Gl.h"

namespace engine {

namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

Texture::Texture(int width, int height, Color fill)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
    const uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], px, 4);
}

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixels_(std::move(rgba)) {
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

Texture::~Texture() {
    if (handle_ && Gl::Owns(generation_)) glDeleteTextures(1, &handle_);
}

bool Texture::SetPixels(const uint8_t* rgba, size_t byteCount) {
    if (!rgba || byteCount != pixels_.size()) return false;
    std::memcpy(pixels_.data(), rgba, byteCount);
    dirty_ = true;
    return true;
}

bool Texture::SetRegion(int x, int y, int w, int h, const uint8_t* rgba) {
    if (!rgba || x < 0 || y < 0 || w < 0 || h < 0 || x + w > width_ || y + h > height_) return false;
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels_[(static_cast<size_t>(y + row) * width_ + x) * 4],
                    rgba + static_cast<size_t>(row) * w * 4, static_cast<size_t>(w) * 4);
    dirty_ = true;
    return true;
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Encode(c, &pixels_[(static_cast<size_t>(y) * width_ + x) * 4]);
    dirty_ = true;
}

void Texture::Encode(Color c, uint8_t* rgba) {
    rgba[0] = ToByte(c.r);
    rgba[1] = ToByte(c.g);
    rgba[2] = ToByte(c.b);
    rgba[3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f);
}

void Texture::SetFilterMode(FilterMode mode) {
    if (filter_ == mode) return;
    filter_ = mode;
    dirty_ = true;
}

unsigned Texture::glHandle() {
    if (!Gl::ready()) return 0;
    if (!handle_ || !Gl::Owns(generation_)) {
        glGenTextures(1, &handle_);
        generation_ = Gl::generation();
        dirty_ = true;
    }
    if (dirty_) {
        glBindTexture(GL_TEXTURE_2D, handle_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels_.data());
        const GLint filter = filter_ == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        dirty_ = false;
    }
    return handle_;
}

}  // namespace engine
