#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

enum class CanvasRenderMode { ScreenSpace, WorldSpace };
// How a screen-space canvas scales its reference resolution to the screen: matching width and height
// by a weight, or expanding so the whole reference rectangle fits whatever the screen's shape (the
// canvas grows in the direction the screen is longer, and nothing authored for the reference leaves
// the screen).
enum class CanvasScaleMode { MatchWidthOrHeight, Expand };

// The root of a UI tree. A screen-space canvas covers the screen and is laid out in units of a
// reference resolution, scaled to the real screen by matching width and height halfway (in log
// space), so a phone and a desktop window show the same layout. A world-space canvas is a
// rectangle of worldSize units placed by its object's transform (health bars, labels).
class Canvas : public Component {
public:
    static constexpr Vector2 kReferenceResolution{1920.f, 1080.f};

    explicit Canvas(CanvasRenderMode mode = CanvasRenderMode::ScreenSpace) : mode_(mode) {}
    ~Canvas() override;

    CanvasRenderMode renderMode() const { return mode_; }
    void SetRenderMode(CanvasRenderMode mode);
    // Higher orders draw later and take pointers first.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 r) { referenceResolution_ = r; }
    CanvasScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(CanvasScaleMode mode) { scaleMode_ = mode; }
    // 0 matches the width, 1 the height (MatchWidthOrHeight only).
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = m; }
    // Screen pixels per canvas unit (1 for a world-space canvas).
    float scaleFactor() const;
    static float ScaleFactorFor(Vector2 screen, Vector2 reference, float match);
    // The largest scale at which the reference rectangle still fits on the screen.
    static float ExpandScaleFor(Vector2 screen, Vector2 reference);

    // Size and pivot of a world-space canvas's rectangle, in canvas units.
    Vector2 worldSize() const { return worldSize_; }
    Vector2 worldPivot() const { return worldPivot_; }
    void SetWorldRect(Vector2 size, Vector2 pivot = Vector2(0.5f)) {
        worldSize_ = size;
        worldPivot_ = pivot;
    }

    UiPlacement RootPlacement() const;

    // Active canvases in the order they are drawn: world-space ones first, then by sorting order,
    // then in the order they became active.
    static const std::vector<Canvas*>& InDrawOrder();

protected:
    void OnActivityChanged(bool active) override;

private:
    void Unlist();

    static inline std::vector<Canvas*> active_;
    static inline bool orderDirty_ = false;
    static inline uint64_t nextSerial_ = 0;

    CanvasRenderMode mode_;
    int sortingOrder_ = 0;
    Vector2 referenceResolution_ = kReferenceResolution;
    CanvasScaleMode scaleMode_ = CanvasScaleMode::MatchWidthOrHeight;
    float match_ = 0.5f;
    Vector2 worldSize_{100};
    Vector2 worldPivot_{0.5f};
    uint64_t serial_ = 0;
    bool listed_ = false;
};

}  // namespace engine
