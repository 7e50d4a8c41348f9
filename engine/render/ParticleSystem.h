#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/ActiveList.h"

namespace engine {

class Material;

// Point particles emitted from the object's position along its +z within a cone, in world space.
// Simulated in Update with the frame time and engine::Random, so headless runs repeat and tests count.
class ParticleSystem : public Behaviour {
public:
    struct Burst {
        float time = 0;  // seconds into the cycle
        int count = 0;
    };
    struct Settings {
        float duration = 1;   // length of one emission cycle
        bool looping = true;  // start the next cycle when one ends
        bool playOnAwake = true;
        float startLifetime = 1;
        float startSpeed = 5;
        float startSize = 0.3f;
        Color startColor = Color::White();
        float gravityModifier = 0;  // times 9.81 down
        float rateOverTime = 10;    // particles per second while emitting
        std::vector<Burst> bursts;
        float coneAngle = 25;  // half-angle of the spread around +z, in degrees
        // Multipliers over a particle's life, from birth to death.
        float sizeAtStart = 1, sizeAtEnd = 1;
        Color colorAtStart = Color::White(), colorAtEnd = Color::White();
        int maxParticles = 1000;
    };
    struct Particle {
        Vector3 position{0};
        Vector3 velocity{0};
        float age = 0;
        float lifetime = 1;
        float size = 0;  // now, after size over life
        Color color;     // now, after colour over life
    };

    ParticleSystem() = default;
    // The particle buffer is sized here, while the object is built, not when a pooled clone first wakes.
    explicit ParticleSystem(Settings settings) : settings_(std::move(settings)) {
        particles_.reserve(static_cast<size_t>(settings_.maxParticles > 0 ? settings_.maxParticles : 0));
    }
    ~ParticleSystem() override;

    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }

    // Starts (or restarts) the emission cycle.
    void Play();
    // Stops emitting; live particles play out, unless cleared as well.
    void Stop(bool clear = false);
    // Removes every particle now.
    void Clear();
    // Emits particles at once, playing or not.
    void Emit(int count);
    // Advances by dt: ages and moves particles, then emits. Update calls it with the frame time.
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    // Playing or with particles left.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Null draws the renderer's default soft round particle.
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

    static const std::vector<ParticleSystem*>& active() { return active_.items(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EmitOne();
    void FireBursts(float from, float to);

    static inline ActiveList<ParticleSystem> active_;

    Settings settings_;
    std::vector<Particle> particles_;
    std::shared_ptr<Material> material_;
    float cycleTime_ = 0;
    float rateCarry_ = 0;
    bool playing_ = false;
};

}  // namespace engine
