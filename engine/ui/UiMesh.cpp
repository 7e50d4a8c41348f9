#include "engine/ui/UiMesh.h"

namespace engine {

void UiMesh::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    texture_ = nullptr;
    clipped_ = false;
    clip_ = Rect();
}

void UiMesh::SetTexture(Texture* texture) { texture_ = texture; }

void UiMesh::SetClip(bool clipped, const Rect& clip) {
    clipped_ = clipped;
    clip_ = clipped ? clip : Rect();
}

UiDrawCommand& UiMesh::Current() {
    if (commands_.empty() || commands_.back().texture != texture_ || commands_.back().clipped != clipped_ ||
        !(commands_.back().clip == clip_)) {
        UiDrawCommand c;
        c.texture = texture_;
        c.firstIndex = static_cast<uint32_t>(indices_.size());
        c.clipped = clipped_;
        c.clip = clip_;
        commands_.push_back(c);
    }
    return commands_.back();
}

uint32_t UiMesh::AddVertex(Vector2 position, Vector2 uv, const Color& color) {
    vertices_.push_back({position, uv, color});
    return static_cast<uint32_t>(vertices_.size() - 1);
}

void UiMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    UiDrawCommand& cmd = Current();
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
    cmd.indexCount += 3;
}

void UiMesh::AddQuad(const Vector2 position[4], const Vector2 uv[4], const Color& color) {
    const uint32_t base = AddVertex(position[0], uv[0], color);
    for (int i = 1; i < 4; ++i) AddVertex(position[i], uv[i], color);
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base, base + 2, base + 3);
}

}  // namespace engine
