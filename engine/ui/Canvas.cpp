#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"

namespace engine {

Canvas::~Canvas() { Unlist(); }

void Canvas::SetRenderMode(CanvasRenderMode mode) {
    mode_ = mode;
    orderDirty_ = true;
}

void Canvas::SetSortingOrder(int order) {
    sortingOrder_ = order;
    orderDirty_ = true;
}

float Canvas::ScaleFactorFor(Vector2 screen, Vector2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.f;
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    return std::exp2(logW + (logH - logW) * match);
}

float Canvas::ExpandScaleFor(Vector2 screen, Vector2 reference) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.f;
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

float Canvas::scaleFactor() const {
    if (mode_ == CanvasRenderMode::WorldSpace) return 1.f;
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (scaleMode_ == CanvasScaleMode::Expand) return ExpandScaleFor(screen, referenceResolution_);
    return ScaleFactorFor(screen, referenceResolution_, match_);
}

UiPlacement Canvas::RootPlacement() const {
    UiPlacement p;
    if (mode_ == CanvasRenderMode::WorldSpace) {
        p.rect = Rect(-worldPivot_ * worldSize_, (Vector2(1) - worldPivot_) * worldSize_);
        return p;
    }
    const float s = scaleFactor();
    p.rect = Rect(Vector2(0), Vector2(float(Screen::width()), float(Screen::height())) / s);
    p.matrix[0][0] = s;
    p.matrix[1][1] = s;
    return p;
}

void Canvas::OnActivityChanged(bool active) {
    if (active && !listed_) {
        listed_ = true;
        serial_ = nextSerial_++;
        active_.push_back(this);
        orderDirty_ = true;
    } else if (!active) {
        Unlist();
    }
}

void Canvas::Unlist() {
    if (!listed_) return;
    listed_ = false;
    active_.erase(std::remove(active_.begin(), active_.end(), this), active_.end());
}

const std::vector<Canvas*>& Canvas::InDrawOrder() {
    if (orderDirty_) {
        std::sort(active_.begin(), active_.end(), [](const Canvas* a, const Canvas* b) {
            const bool aWorld = a->mode_ == CanvasRenderMode::WorldSpace;
            const bool bWorld = b->mode_ == CanvasRenderMode::WorldSpace;
            if (aWorld != bWorld) return aWorld;
            if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
            return a->serial_ < b->serial_;
        });
        orderDirty_ = false;
    }
    return active_;
}

}  // namespace engine
