#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"

namespace eng {

enum class EmitterShape { Point, Circle, Box, Cone };
template <>
struct EnumNames<EmitterShape> {
    static constexpr const char* const names[] = {"point", "circle", "box", "cone"};
    static constexpr int count = 4;
};
enum class SimulationSpace { World, Local };
template <>
struct EnumNames<SimulationSpace> {
    static constexpr const char* const names[] = {"world", "local"};
    static constexpr int count = 2;
};

/// A number of particles emitted at a moment of the emitter's cycle.
struct ParticleBurst {
    float time = 0;  ///< seconds into the cycle
    int count = 10;
    void describe(Fields& f) {
        f("time", time);
        f("count", count);
    }
};

/// An emitter of small sprites. It runs on game time, so it stands still at time scale 0.
/// Particles start from the shape (around the object; the cone opens along the object's
/// up axis) with a speed outward, fall by `gravity`, and change size and colour over
/// their life. Without a sprite they are soft round dots.
///
/// `isPlaying()` stays true after `stop()` until the last particle has died, so that a
/// pooled effect can wait for it before it is reused.
class ParticleSystem final : public Drawable {
public:
    float duration = 1;  ///< seconds of one cycle
    bool looping = false;
    bool playOnEnable = true;
    float startLifetime = 1;       ///< seconds
    float startSpeed = 3;          ///< units per second
    float speedRandomness = 0.3f;  ///< fraction by which each particle's speed varies
    float startSize = 0.3f;        ///< units
    Color startColor;
    glm::vec2 gravity{0, 0};  ///< units per second squared
    float emissionRate = 10;  ///< particles per second while the cycle runs
    std::vector<ParticleBurst> bursts;
    EmitterShape shape = EmitterShape::Cone;
    float radius = 0.2f;  ///< circle and cone base
    glm::vec2 boxSize{1, 1};
    float coneAngle = 25;              ///< half angle, degrees
    glm::vec2 sizeOverLifetime{1, 1};  ///< size factor at birth and at death
    Color endColor{1, 1, 1, 0};        ///< multiplies the start colour at death
    Asset<Sprite> sprite;
    SimulationSpace simulationSpace = SimulationSpace::World;
    int maxParticles = 500;

    void describe(Fields& f) override;
    void collect(DrawContext& ctx) override;

    void play();
    /// Stops emitting; living particles finish their lives.
    void stop(bool clear = false);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    size_t particleCount() const { return particles_.size(); }
    /// Emits `n` particles at once.
    void emit(int n);
    void setSprite(std::shared_ptr<Sprite> s) { sprite.ptr = std::move(s); }

protected:
    void onEnable() override;
    void onFrame() override;

private:
    struct Particle {
        glm::vec2 pos, vel;
        float age, life, size;
    };
    float random01();
    void spawnOne();

    std::vector<Particle> particles_;
    bool playing_ = false, emitting_ = false;
    float cycleTime_ = 0, emitDebt_ = 0;
    size_t nextBurst_ = 0;
    uint64_t rng_ = 0;
};

}  // namespace eng
