#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"
#include "src/model/ItemType.h"
#include "src/model/PlatformParams.h"
#include "src/model/PlatformType.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

namespace Tindrel {

// One piece of the track. The run manager places it and asks for its walls; its plan then fills a
// grid of 21 slots at random with at most one tower and one enemy tank, obstacles, coins, a magnet and
// a shield, no two in a slot. Nothing placed is attached to it: everything recycles itself. Once the
// driving tank is more than 15 units past it, it asks for the next platform and switches itself off.
class PlatformController : public engine::Behaviour {
public:
    struct Authored {
        Tindrel::PlatformType platformType = Tindrel::PlatformType::FOREST;
        // The visible surface: half its world width places the walls.
        engine::MeshRenderer* meshRenderer = nullptr;
    };

    static constexpr int kSlotCount = 21;

    explicit PlatformController(const Authored& authored);

    Tindrel::PlatformType PlatformType() const { return authored_.platformType; }
    engine::MeshRenderer* MeshRenderer() const { return authored_.meshRenderer; }

    void CreateWalls();
    void OnSetup(const PlatformParams& platformParams);

    // The slots of the current setup and the indexes taken so far, in the order they were taken.
    const std::vector<engine::Vector3>& ListObjectPos() const { return listObjectPos; }
    const std::vector<int>& ListUsedIndex() const { return listUsedIndex; }

    // Offset of slot i from the platform's position: three rows of seven columns, the centre column
    // first, then the pairs +-4, +-8 and +-12, each giving the rows 0, +3.5 and -3.5, + side first.
    static engine::Vector3 SlotOffset(int index);

    void Update() override;

private:
    // Draws until it finds a slot not taken yet, takes it and answers its position.
    engine::Vector3 PickFreeSlot();
    int FreeSlotCount() const { return kSlotCount - static_cast<int>(listUsedIndex.size()); }
    // Picks a free slot, then takes an object from the pool, places it there and activates it;
    // null when the pool had none.
    template <class Take>
    auto PlaceAtFreeSlot(Take&& take);

    void PlaceItem(ItemType itemType);

    const Authored authored_{};
    std::vector<engine::Vector3> listObjectPos;
    std::vector<int> listUsedIndex;
};

}  // namespace Tindrel
