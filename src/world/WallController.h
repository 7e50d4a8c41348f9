#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace Tindrel {

// A side wall of a platform. The pool tells wall looks apart by their name. Once the driving tank is
// more than 15 units past it, it switches itself off.
class WallController : public engine::Behaviour {
public:
    struct Authored {
        std::string wallName = "Forest_Left_Wall_0";
    };

    explicit WallController(Authored authored) : authored_(std::move(authored)) {}

    const std::string& WallName() const { return authored_.wallName; }

    void Update() override;

private:
    const Authored authored_{};
};

}  // namespace Tindrel
