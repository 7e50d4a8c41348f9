#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Sprite;
}  // namespace engine

namespace Tindrel {

// One character (tank design) of the roster, on its template object: its name, look, prices and
// the progress the player made with it, which lives in the settings store (the unlock flag under
// the bare characterName, the level under the character level prefix).
class CharacterInforController : public engine::Behaviour {
public:
    struct Authored {
        std::string characterName;
        int priceToUnlock = 0;  // 0: unlocked from the start
        int priceToUpgradeOneLevel = 100;
        engine::Color lockedColor = engine::Color::Black();
        engine::Color unlockedColor = engine::Color::White();
        engine::MeshFilter* headMeshFilter = nullptr;
        engine::MeshFilter* bodyMeshFilter = nullptr;
        engine::MeshRenderer* headMeshRenderer = nullptr;
        engine::MeshRenderer* bodyMeshRenderer = nullptr;
        std::shared_ptr<const engine::Sprite> icon;  // painted from the model when the roster is built
    };

    static constexpr std::string_view kIconFolder = "CharacterIcons/";
    static constexpr float kPurchaseDelay = 0.15f;

    explicit CharacterInforController(Authored authored);

    const std::string& CharacterName() const { return characterName; }
    int SequenceNumber() const { return sequenceNumber; }
    void SetSequenceNumber(int number) { sequenceNumber = number; }

    // The stored level, kept within 1 .. the growth record's maximum; 1 while nothing is stored.
    int CurrentLevel() const;
    int UnlockPrice() const { return priceToUnlock; }
    // priceToUpgradeOneLevel times the level after the upgrade.
    int UpgradePrice() const;
    // The stored unlock flag is exactly 1.
    bool IsUnlocked() const;
    bool IsMaxLevel() const;

    // The look, as whoever shows the character elsewhere takes it: both meshes, and the body's shared
    // material for head and body alike.
    const std::shared_ptr<engine::Mesh>& HeadMesh() const;
    const std::shared_ptr<engine::Mesh>& BodyMesh() const;
    const std::shared_ptr<engine::Material>& Material() const;
    // The character's icon, and its resource name ("CharacterIcons/<characterName>").
    const std::shared_ptr<const engine::Sprite>& Icon() const { return icon; }
    std::string IconName() const;

    // Called by the character screen only when the purse holds the price; neither checks it.
    void Unlock();
    void Upgrade();

    // A free character is stored as unlocked; head and body are tinted locked or unlocked.
    void Awake() override;

private:
    // Tints this object's own copies of the head and body materials, leaving the shared one alone.
    void Tint(const engine::Color& color);

    std::string characterName;
    std::string levelKey;
    int priceToUnlock;
    int priceToUpgradeOneLevel;
    engine::Color lockedColor;
    engine::Color unlockedColor;
    engine::MeshFilter* headMeshFilter;
    engine::MeshFilter* bodyMeshFilter;
    engine::MeshRenderer* headMeshRenderer;
    engine::MeshRenderer* bodyMeshRenderer;
    std::shared_ptr<const engine::Sprite> icon;
    int sequenceNumber = 0;
    mutable int maxLevel = 0;  // of the growth record, found on first use
};

}  // namespace Tindrel
