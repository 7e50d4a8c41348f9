#pragma once

#include "engine/core/EngineSystem.h"

namespace engine {

// Gives the current settings store its chance, once a frame, to write what it could not write
// earlier; the store itself keeps that to one try every few seconds, and to nothing while all is saved.
class SettingsRetrySystem : public EngineSystem {
public:
    void EndFrame() override;
};

}  // namespace engine
