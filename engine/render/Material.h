#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Color.h"

namespace engine {

class Texture;

// How a surface is drawn: a colour (times the vertex colours and the optional texture), lit by the
// sun and ambient light unless unlit (effects), opaque or alpha-blended.
class Material {
public:
    Material();
    explicit Material(const Color& color);
    // A copy is a new material (its own id), as a renderer's per-object material is.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    const std::shared_ptr<Texture>& mainTexture() const { return texture_; }
    void SetMainTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    bool unlit() const { return unlit_; }
    void SetUnlit(bool on) { unlit_ = on; }
    // Alpha-blended after the opaque objects, without writing depth.
    bool transparent() const { return transparent_; }
    void SetTransparent(bool on) { transparent_ = on; }

    // A number unique to this material: draws are batched and ordered by it.
    uint32_t id() const { return id_; }

private:
    Color color_ = Color::White();
    std::shared_ptr<Texture> texture_;
    bool unlit_ = false;
    bool transparent_ = false;
    uint32_t id_;
};

}  // namespace engine
