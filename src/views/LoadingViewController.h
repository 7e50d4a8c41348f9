#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "src/views/BaseViewController.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Tindrel {

// The loading screen: a progress bar and its percentage.
class LoadingViewController : public BaseViewController {
public:
    struct Authored {
        engine::Text* loadingPercentText = nullptr;
        engine::Image* loadingSliderImage = nullptr;
    };

    explicit LoadingViewController(const Authored& authored);

    void OnShow() override;
    void OnClose() override;
    // Fills the bar to amount and writes its percentage.
    void SetLoadingAmount(float amount);

    // amount * 100 (single precision), rounded to two decimals with halves to even, in the shortest
    // general form of up to 15 digits, and "%": 0.333 gives "33.3%".
    static std::string PercentText(float amount);

private:
    engine::Ref<engine::Text> loadingPercentText;
    engine::Ref<engine::Image> loadingSliderImage;
};

}  // namespace Tindrel
