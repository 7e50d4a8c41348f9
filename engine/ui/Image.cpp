#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/UiMesh.h"

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// One axis of a sliced image: the four edge positions and their texture coordinates.
void SliceAxis(float lo, float hi, float borderLo, float borderHi, float uvLo, float uvHi, float uvBorderLo,
               float uvBorderHi, float pos[4], float uv[4]) {
    const float span = hi - lo;
    // Corners larger than the rectangle shrink together so they still meet.
    const float sum = borderLo + borderHi;
    const float k = sum > span && sum > 0 ? span / sum : 1.f;
    pos[0] = lo;
    pos[1] = lo + borderLo * k;
    pos[2] = hi - borderHi * k;
    pos[3] = hi;
    uv[0] = uvLo;
    uv[1] = uvLo + uvBorderLo;
    uv[2] = uvHi - uvBorderHi;
    uv[3] = uvHi;
}

// A cell cut to the fill rectangle, its texture coordinates cut to match.
void EmitCell(UiMesh& mesh, const UiPlacement& placement, const Rect& cell, const Rect& cellUv,
              const Rect& fill, const Color& color) {
    const Rect c = cell.Intersect(fill);
    if (c.empty()) return;
    auto uvAt = [&](Vector2 p) {
        const Vector2 size = cell.size();
        const Vector2 t((size.x > 0 ? (p.x - cell.min.x) / size.x : 0.f),
                        (size.y > 0 ? (p.y - cell.min.y) / size.y : 0.f));
        return cellUv.PointAt(t);
    };
    const Vector2 local[4] = {c.min, Vector2(c.min.x, c.max.y), c.max, Vector2(c.max.x, c.min.y)};
    Vector2 pos[4], uv[4];
    for (int i = 0; i < 4; ++i) {
        pos[i] = placement.ToRoot(local[i]);
        uv[i] = uvAt(local[i]);
    }
    mesh.AddQuad(pos, uv, color);
}

// The part of the rectangle that a horizontal or vertical fill keeps.
Rect FillRect(const Rect& r, FillMethod method, FillOrigin origin, float amount) {
    Rect f = r;
    if (method == FillMethod::Horizontal) {
        if (origin == FillOrigin::Right)
            f.min.x = r.max.x - r.width() * amount;
        else
            f.max.x = r.min.x + r.width() * amount;
    } else if (method == FillMethod::Vertical) {
        if (origin == FillOrigin::Top)
            f.min.y = r.max.y - r.height() * amount;
        else
            f.max.y = r.min.y + r.height() * amount;
    }
    return f;
}

// Where a ray from the centre at the given angle (0 up, growing clockwise) leaves the rectangle.
Vector2 EdgePoint(const Rect& r, float angle) {
    const Vector2 c = r.center();
    const Vector2 half = r.size() * 0.5f;
    const Vector2 d(std::sin(angle), std::cos(angle));
    float t = 1e30f;
    if (std::fabs(d.x) > 1e-6f) t = std::min(t, half.x / std::fabs(d.x));
    if (std::fabs(d.y) > 1e-6f) t = std::min(t, half.y / std::fabs(d.y));
    return c + d * t;
}

}  // namespace

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(std::isnan(amount) ? 0.f : amount); }

void Image::Populate(UiMesh& mesh, const UiDrawContext& context) const {
    const Color color = DrawnColor(context.alpha);
    if (color.a <= 0.f) return;
    if (fillMethod_ != FillMethod::None && fillAmount_ <= 0.f) return;
    mesh.SetTexture(sprite_ ? sprite_->texture() : nullptr);

    Rect r = context.placement.rect;
    const Rect uv = sprite_ ? sprite_->uv() : Rect(Vector2(0), Vector2(1));
    if (preserveAspect_ && sprite_ && sprite_->pixelSize().x > 0 && sprite_->pixelSize().y > 0) {
        const float aspect = sprite_->pixelSize().x / sprite_->pixelSize().y;
        Vector2 size = r.size();
        if (size.x / std::max(size.y, 1e-6f) > aspect)
            size.x = size.y * aspect;
        else
            size.y = size.x / aspect;
        const Vector2 c = r.center();
        r = Rect(c - size * 0.5f, c + size * 0.5f);
    }

    if (fillMethod_ == FillMethod::Radial360) {
        PopulateRadial(mesh, context, r, uv, color);
        return;
    }
    const Rect fill =
        fillMethod_ == FillMethod::None ? r : FillRect(r, fillMethod_, fillOrigin_, fillAmount_);
    if (type_ == ImageType::Sliced && sprite_ && sprite_->hasBorder()) {
        const Vector4 b = sprite_->border() / sprite_->pixelsPerUnit();
        const Vector4 uvb(sprite_->border().x / sprite_->pixelSize().x * uv.width(),
                          sprite_->border().y / sprite_->pixelSize().y * uv.height(),
                          sprite_->border().z / sprite_->pixelSize().x * uv.width(),
                          sprite_->border().w / sprite_->pixelSize().y * uv.height());
        float xs[4], ys[4], us[4], vs[4];
        SliceAxis(r.min.x, r.max.x, b.x, b.z, uv.min.x, uv.max.x, uvb.x, uvb.z, xs, us);
        SliceAxis(r.min.y, r.max.y, b.y, b.w, uv.min.y, uv.max.y, uvb.y, uvb.w, ys, vs);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                EmitCell(mesh, context.placement, Rect(Vector2(xs[i], ys[j]), Vector2(xs[i + 1], ys[j + 1])),
                         Rect(Vector2(us[i], vs[j]), Vector2(us[i + 1], vs[j + 1])), fill, color);
        return;
    }
    if (sprite_ && !sprite_->cover().empty()) {
        for (const Rect& part : sprite_->cover())
            EmitCell(mesh, context.placement, Rect(r.PointAt(part.min), r.PointAt(part.max)),
                     Rect(uv.PointAt(part.min), uv.PointAt(part.max)), fill, color);
        return;
    }
    EmitCell(mesh, context.placement, r, uv, fill, color);
}

void Image::PopulateRadial(UiMesh& mesh, const UiDrawContext& context, const Rect& r, const Rect& uv,
                           const Color& color) const {
    if (r.empty()) return;
    // Angles are measured from straight up, clockwise; the origin turns the start.
    float start = 0;
    switch (fillOrigin_) {
        case FillOrigin::Top:
            start = 0;
            break;
        case FillOrigin::Right:
            start = kTwoPi * 0.25f;
            break;
        case FillOrigin::Bottom:
            start = kTwoPi * 0.5f;
            break;
        case FillOrigin::Left:
            start = kTwoPi * 0.75f;
            break;
    }
    const float sweep = kTwoPi * fillAmount_ * (fillClockwise_ ? 1.f : -1.f);
    // The fan needs a vertex at every corner it passes, so its edges follow the rectangle exactly.
    const Vector2 half = r.size() * 0.5f;
    const float cornerAngle = std::atan2(half.x, half.y);
    const float corners[4] = {cornerAngle, kTwoPi * 0.5f - cornerAngle, kTwoPi * 0.5f + cornerAngle,
                              kTwoPi - cornerAngle};
    float angles[6];
    int count = 0;
    angles[count++] = 0;
    const float lo = std::min(0.f, sweep), hi = std::max(0.f, sweep);
    // Corner angles relative to the start, in the order the sweep meets them (each corner at most once).
    float rel[4];
    int relCount = 0;
    for (float c : corners) {
        for (float k : {-1.f, 0.f, 1.f}) {
            const float a = c - start + k * kTwoPi;
            if (a > lo && a < hi && relCount < 4) {
                // Insertion by distance from the start along the sweep.
                int i = relCount++;
                while (i > 0 && std::fabs(rel[i - 1]) > std::fabs(a)) {
                    rel[i] = rel[i - 1];
                    --i;
                }
                rel[i] = a;
            }
        }
    }
    for (int i = 0; i < relCount; ++i) angles[count++] = rel[i];
    angles[count++] = sweep;

    auto uvAt = [&](Vector2 p) { return uv.PointAt((p - r.min) / r.size()); };
    const Vector2 center = r.center();
    const uint32_t c = mesh.AddVertex(context.placement.ToRoot(center), uvAt(center), color);
    uint32_t prev = 0;
    for (int i = 0; i < count; ++i) {
        const Vector2 p = EdgePoint(r, start + angles[i]);
        const uint32_t v = mesh.AddVertex(context.placement.ToRoot(p), uvAt(p), color);
        if (i > 0) {
            if (sweep > 0)
                mesh.AddTriangle(c, prev, v);
            else
                mesh.AddTriangle(c, v, prev);
        }
        prev = v;
    }
}

}  // namespace engine
