#include "src/views/LoadingViewController.h"

#include <cmath>
#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tindrel {

LoadingViewController::LoadingViewController(const Authored& authored)
    : BaseViewController(ViewType::LOADING_VIEW),
      loadingPercentText(authored.loadingPercentText),
      loadingSliderImage(authored.loadingSliderImage) {}

void LoadingViewController::OnShow() {
    if (engine::Image* bar = loadingSliderImage.get()) bar->SetFillAmount(0.f);
}

void LoadingViewController::OnClose() {
    if (engine::Image* bar = loadingSliderImage.get()) bar->SetFillAmount(0.f);
    sceneObject().SetActive(false);
}

std::string LoadingViewController::PercentText(float amount) {
    const float percent = amount * 100.f;
    const double wide = static_cast<double>(percent);
    const double rounded = std::nearbyint(wide * 100.0) / 100.0;
    char text[40];
    std::snprintf(text, sizeof text, "%.15g%%", rounded);
    return text;
}

void LoadingViewController::SetLoadingAmount(float amount) {
    if (engine::Image* bar = loadingSliderImage.get()) bar->SetFillAmount(amount);
    if (engine::Text* text = loadingPercentText.get()) text->SetText(PercentText(amount));
}

}  // namespace Tindrel
