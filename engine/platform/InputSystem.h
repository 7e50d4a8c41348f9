#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/platform/Input.h"

namespace engine {

// Turns the queued input events into this frame's pointer and key state (frame step 2). Add it before
// any system that reads input (the UI's event system), in every mode: headless runs feed Input too.
class InputSystem : public EngineSystem {
public:
    void BeginFrame() override { Input::BeginFrame(); }
};

}  // namespace engine
