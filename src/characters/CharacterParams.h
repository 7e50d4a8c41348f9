#pragma once

namespace Tindrel {

// A character's combat statistics at one level, computed from its growth record. Plain data; the
// caller owns it.
class CharacterParams {
public:
    float DamageAmount() const { return damageAmount; }
    float HealthAmount() const { return healthAmount; }
    float RangeAmount() const { return rangeAmount; }
    // A percentage.
    float AccuracyAmount() const { return accuracyAmount; }
    int BulletAmountPerMinute() const { return bulletAmountPerMinute; }

    void SetDamageAmount(float damage) { damageAmount = damage; }
    void SetHealthAmount(float health) { healthAmount = health; }
    void SetRangeAmount(float range) { rangeAmount = range; }
    void SetAccuracyAmount(float accuracy) { accuracyAmount = accuracy; }
    void SetBulletAmountPerMinute(int bulletAmountPerMinute) {
        this->bulletAmountPerMinute = bulletAmountPerMinute;
    }

private:
    float damageAmount = 0;
    float healthAmount = 0;
    float rangeAmount = 0;
    float accuracyAmount = 0;
    int bulletAmountPerMinute = 0;
};

}  // namespace Tindrel
