#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/physics/LayerMask.h"
#include "src/model/BoosterType.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace Tindrel {

// A stat booster dropped where a destroyed enemy tank or tower stood. It shows its amount on a label
// and hands kind and amount to the tank that drives through it, whatever the tank's state; left more
// than 15 units behind, it switches itself off.
class BoosterController : public engine::Behaviour {
public:
    struct Authored {
        Tindrel::BoosterType boosterType = Tindrel::BoosterType::FIRERATE_BOOSTER;
        engine::LayerMask playerLaerMask;
        engine::Text* boostAmountText = nullptr;
        // The label's canvas, turned at setup to be read from behind the tank whatever way the
        // dropper faced.
        engine::Transform* labelTrans = nullptr;
    };

    static constexpr float kPickUpRadius = 1.5f;
    static constexpr float kPassedDistance = 15.f;
    // Lifted off the ground it was dropped on.
    static constexpr float kRaise = 0.05f;

    explicit BoosterController(const Authored& authored);

    Tindrel::BoosterType BoosterType() const { return authored_.boosterType; }
    int BoostAmount() const { return boostAmount; }

    void OnSetup(int amount);
    // The drop of a destroyed tower or tank: a booster of the run's drawn kind where `where` stood,
    // facing its way, with an amount drawn from the record. Nothing without a run, a record or a
    // free booster.
    static void DropAt(const engine::Transform& where);
    // The label of an amount: "+" before zero and up, a negative one shows its minus only.
    static std::string AmountLabel(int amount);

    void Update() override;

private:
    bool TouchesPlayer() const;

    const Authored authored_{};
    int boostAmount = 0;
};

}  // namespace Tindrel
