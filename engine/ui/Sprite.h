#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/Rect.h"

namespace engine {

class Texture;

// A region of a texture to draw UI images with. The border (left, bottom, right, top, in pixels)
// marks the corners that a sliced image keeps unstretched; pixelsPerUnit says how many of the
// sprite's pixels make one canvas unit (2 draws a 96-pixel corner as 48 units, crisp on big screens).
class Sprite {
public:
    Sprite(std::shared_ptr<Texture> texture, Rect uv, Vector2 pixelSize, Vector4 border = Vector4(0),
           float pixelsPerUnit = 1.f)
        : texture_(std::move(texture)),
          uv_(uv),
          pixelSize_(pixelSize),
          border_(border),
          pixelsPerUnit_(pixelsPerUnit) {}

    Texture* texture() const { return texture_.get(); }
    const std::shared_ptr<Texture>& sharedTexture() const { return texture_; }
    const Rect& uv() const { return uv_; }
    Vector2 pixelSize() const { return pixelSize_; }
    const Vector4& border() const { return border_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    bool hasBorder() const { return border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0; }
    // Where the picture is (see SpriteCover), for a texture that does not change; empty: everywhere.
    const std::vector<Rect>& cover() const { return cover_; }
    void SetCover(std::vector<Rect> cover) { cover_ = std::move(cover); }

private:
    std::shared_ptr<Texture> texture_;
    Rect uv_;
    Vector2 pixelSize_;
    Vector4 border_;
    float pixelsPerUnit_;
    std::vector<Rect> cover_;
};

}  // namespace engine
