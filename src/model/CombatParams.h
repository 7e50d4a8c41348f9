#pragma once

namespace Tindrel {

// A tank's combat statistics at one level, computed from a growth record; the player's character
// and the enemy tanks share it. Plain data; the caller owns it.
class CombatParams {
public:
    float DamageAmount() const { return damageAmount; }
    float HealthAmount() const { return healthAmount; }
    // World units.
    float RangeAmount() const { return rangeAmount; }
    // A percentage; the spread is 100 minus it.
    float AccuracyAmount() const { return accuracyAmount; }
    int BulletAmountPerMinute() const { return bulletAmountPerMinute; }

    void SetDamageAmount(float damage) { damageAmount = damage; }
    void SetHealthAmount(float health) { healthAmount = health; }
    void SetRangeAmount(float range) { rangeAmount = range; }
    void SetAccuracyAmount(float accuracy) { accuracyAmount = accuracy; }
    void SetBulletAmountPerMinute(int bulletPerMinute) { bulletAmountPerMinute = bulletPerMinute; }

private:
    float damageAmount = 0.f;
    float healthAmount = 0.f;
    float rangeAmount = 0.f;
    float accuracyAmount = 0.f;
    int bulletAmountPerMinute = 0;
};

}  // namespace Tindrel
