#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced };
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Where a fill starts: Left/Right for horizontal, Bottom/Top for vertical, and the angle a radial
// fill starts from.
enum class FillOrigin { Left, Bottom, Right, Top };

// A coloured rectangle, optionally showing a sprite, stretched (Simple) or with its corners kept
// (Sliced), and optionally only partly filled: cut horizontally or vertically, or swept around the
// centre. The filled amount is kept in 0..1.
class Image : public Graphic {
public:
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> s) { sprite_ = std::move(s); }
    ImageType type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin o) { fillOrigin_ = o; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on) { fillClockwise_ = on; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Fits the sprite inside the rectangle without distorting it (Simple images).
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    void Populate(UiMesh& mesh, const UiDrawContext& context) const override;

private:
    void PopulateRadial(UiMesh& mesh, const UiDrawContext& context, const Rect& r, const Rect& uv,
                        const Color& color) const;

    std::shared_ptr<const Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::None;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    float fillAmount_ = 1.f;
};

}  // namespace engine
