#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "src/model/BoosterType.h"

namespace engine {
class CanvasGroup;
class ParticleSystem;
class Text;
class Transform;
}  // namespace engine

namespace Tindrel {

// The floating "+amount" over the tank after a booster pick-up, with its particle burst. It rides on
// the tank, rises, fades, waits, then resets itself, detaches and switches off: back in the effect
// manager's pool.
class BoosterEffectController : public engine::Behaviour {
public:
    struct Authored {
        Tindrel::BoosterType boosterType = Tindrel::BoosterType::FIRERATE_BOOSTER;
        engine::Transform* canvasTrans = nullptr;
        engine::ParticleSystem* boosterEffect = nullptr;
        engine::CanvasGroup* canvasGroup = nullptr;
        engine::Text* amountText = nullptr;
    };

    static constexpr float kHeightOnTank = 0.1f;
    static constexpr float kRiseHeight = 4.f;
    static constexpr float kRiseTime = 1.f;
    static constexpr float kFadeTime = 0.5f;
    static constexpr float kHoldTime = 2.f;

    explicit BoosterEffectController(const Authored& authored);

    Tindrel::BoosterType BoosterType() const { return authored_.boosterType; }

    // Shows the amount from the tank it already rides on (the effect manager parents it).
    void OnSetup(float boostUpAmount);
    // "+" and the amount in its shortest form, whatever its sign: 2 shows "+2", -1 shows "+-1".
    static std::string AmountLabel(float amount);

    // The label reads the same whatever way the tank turns.
    void Update() override;

    void ReserveRoutines(engine::RoutineReserve& reserve) override;

private:
    engine::Routine CRRise();

    const Authored authored_{};
};

}  // namespace Tindrel
