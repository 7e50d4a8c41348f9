#include "src/content/CameraRigTemplate.h"

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace Tindrel {

engine::Template<CameraController> CameraRigTemplate::Make() {
    return engine::Template<CameraController>("CameraRig", [](engine::SceneObject& root) {
        engine::SceneObject* cameraObject = root.CreateChild("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetLocalRotation(engine::Mathf::Euler(kPitchDegrees, 0.f, 0.f));
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetFieldOfView(kFieldOfView);
        // A tall window keeps a square window's width of track in view (and sees further ahead),
        // instead of narrowing to the tank alone.
        camera->SetMinimumAspect(kMinimumAspect);
        camera->SetClipPlanes(0.3f, kFarClip);
        CameraController::Authored a;
        a.cameraTrans = &cameraObject->transform();
        return root.AddComponent<CameraController>(a);
    });
}

}  // namespace Tindrel
