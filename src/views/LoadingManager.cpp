#include "src/views/LoadingManager.h"

#include <memory>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "src/views/LoadingViewController.h"
#include "src/views/ViewManager.h"
#include "src/views/ViewServices.h"

namespace Tindrel {

void LoadingManager::Start() {
    ViewServices::ShowView(ViewType::LOADING_VIEW);
    StartCoroutine(CRLoadTargetScene());
}

engine::Routine LoadingManager::CRLoadTargetScene() {
    float amount = 0;
    co_await engine::WaitForSeconds(kStepWait);
    for (;;) {
        amount += kStep;
        if (ViewManager* views = ViewServices::Views())
            if (Tindrel::LoadingViewController* view = views->LoadingViewController())
                view->SetLoadingAmount(amount);
        if (!(amount < kLastStepBelow)) break;
        co_await engine::WaitForSeconds(kStepWait);
    }
    const std::shared_ptr<engine::AsyncOperation> load = ViewServices::Engine()->LoadSceneAsync(targetScene);
    while (!load->isDone()) co_await engine::NextFrame();
}

}  // namespace Tindrel
