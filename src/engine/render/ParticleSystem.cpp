/*
 * Simulates small sprites and hands them to the drawing. Each frame onFrame ages and moves the
 * living particles, then spawns new ones from the bursts and the steady rate, and collect turns
 * what lives into sprite parts. emitting_ says whether the cycle still runs, while playing_ also
 * covers particles that outlive it. In local space positions stay relative to the object until
 * collect adds its origin; in world space spawnOne adds it once, at birth.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/Time.h"

namespace eng {
namespace {

/// A soft round dot, drawn where a particle system has no sprite.
std::shared_ptr<Sprite> dotSprite() {
    static std::shared_ptr<Sprite> dot = [] {
        constexpr int n = 32;
        std::vector<uint32_t> px(n * n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
                // Opaque out to two thirds of the radius, then a linear fade to the rim: at
                // distance 0.8 alpha is 0.6, and the corners, beyond 1, clamp to 0.
                float a = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * 3.0f, 0.0f, 1.0f);
                uint32_t alpha = uint32_t(a * 255.0f);
                // RGBA32 is byte order r, g, b, a.
                px[size_t(y * n + x)] = 0x00ffffffu | (alpha << 24);
            }
        return Sprite::fromPixels(n, n, std::move(px), n);
    }();
    return dot;
}

}  // namespace

void ParticleSystem::describe(Fields& f) {
    f("duration", duration);
    f("looping", looping);
    f("playOnEnable", playOnEnable);
    f("startLifetime", startLifetime);
    f("startSpeed", startSpeed);
    f("speedRandomness", speedRandomness);
    f("startSize", startSize);
    f("startColor", startColor);
    f("gravity", gravity);
    f("emissionRate", emissionRate);
    f("bursts", bursts);
    f("shape", shape);
    f("radius", radius);
    f("boxSize", boxSize);
    f("coneAngle", coneAngle);
    f("sizeOverLifetime", sizeOverLifetime);
    f("endColor", endColor);
    f("sprite", sprite);
    f("simulationSpace", simulationSpace);
    f("maxParticles", maxParticles);
    describeDrawable(f);
}

void ParticleSystem::onEnable() {
    Drawable::onEnable();
    // The generator needs a non-zero state, since shifts and xors of zero stay zero. Mixing in the
    // slot starts emitters in different slots at different states; enabling again carries on from
    // the present one.
    if (!rng_) rng_ = 0x9e3779b97f4a7c15ull ^ (uint64_t(slot()) * 0xbf58476d1ce4e5b9ull);
    if (playOnEnable) play();
}

float ParticleSystem::random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 7;
    rng_ ^= rng_ << 17;
    // The top 24 bits fit a float exactly, so the result can be 0 but never 1.
    return float(rng_ >> 40) / float(1 << 24);
}

void ParticleSystem::play() {
    playing_ = emitting_ = true;
    cycleTime_ = emitDebt_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
    if (particles_.empty()) playing_ = false;
}

void ParticleSystem::emit(int n) {
    for (int i = 0; i < n; ++i)
        spawnOne();
    // emitting_ is left alone, so particles emitted by hand on a stopped emitter live out without
    // starting a cycle.
    if (n > 0) playing_ = true;
}

void ParticleSystem::spawnOne() {
    if (int(particles_.size()) >= maxParticles) return;
    const float tau = 6.2831853f;
    glm::vec2 offset(0), dir(0, 1);
    switch (shape) {
        case EmitterShape::Point: {
            float a = random01() * tau;
            dir = {std::cos(a), std::sin(a)};
        } break;
        case EmitterShape::Circle: {
            float a = random01() * tau;
            dir = {std::cos(a), std::sin(a)};
            // The square root spreads particles evenly over the area: a draw of 0.25 lands at half
            // the radius, the circle that holds a quarter of the disc.
            offset = dir * (radius * std::sqrt(random01()));
        } break;
        case EmitterShape::Box: {
            offset = {(random01() - 0.5f) * boxSize.x, (random01() - 0.5f) * boxSize.y};
            dir = {0, 1};
        } break;
        case EmitterShape::Cone: {
            float a = glm::radians((random01() * 2 - 1) * coneAngle);
            dir = {-std::sin(a), std::cos(a)};
            offset = {(random01() * 2 - 1) * radius, 0};
        } break;
    }
    Affine2 pose = drawPose(object());
    // Unit axes keep the object's rotation but drop its scale, so radius, boxSize and speed stay
    // in world units. The rotation is fixed at birth, in local space too.
    glm::vec2 ex = glm::normalize(pose.ex), ey = glm::normalize(pose.ey);
    glm::vec2 wdir = ex * dir.x + ey * dir.y;
    glm::vec2 woff = ex * offset.x + ey * offset.y;
    float speed = startSpeed * (1 + (random01() * 2 - 1) * speedRandomness);
    // The lower bound on life keeps collect from dividing age by zero.
    Particle p{woff, wdir * speed, 0, std::max(startLifetime, 1e-3f), startSize};
    if (simulationSpace == SimulationSpace::World) p.pos += pose.o;
    particles_.push_back(p);
}

void ParticleSystem::onFrame() {
    float dt = time().delta;
    if (dt <= 0) return;
    // Age and move what lives.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            // The last particle fills the gap and i stays put, so that one is aged in this same
            // pass. Removal is cheap but does not keep the particles in order.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.vel += gravity * dt;
        p.pos += p.vel * dt;
        ++i;
    }
    if (emitting_) {
        float prev = cycleTime_;
        cycleTime_ += dt;
        // The walk stops at the first burst not yet due, so bursts must be listed in order of
        // time.
        for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= cycleTime_; ++nextBurst_)
            if (bursts[nextBurst_].time >= prev || prev == 0) emit(bursts[nextBurst_].count);
        float active = std::min(cycleTime_, duration) - std::min(prev, duration);
        // Fractions of a particle carry over between frames: at a rate of 10 and 0.05 s a frame,
        // each adds 0.5 and every second frame spawns one. Debt is paid even when spawnOne refuses
        // at maxParticles, so no backlog builds up.
        emitDebt_ += emissionRate * std::max(active, 0.0f);
        for (; emitDebt_ >= 1; emitDebt_ -= 1)
            spawnOne();
        if (cycleTime_ >= duration) {
            if (looping) {
                cycleTime_ -= duration;
                nextBurst_ = 0;
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::collect(DrawContext& ctx) {
    if (particles_.empty()) return;
    std::shared_ptr<Sprite> dot;
    const Sprite* s = sprite.get();
    if (!s) {
        dot = dotSprite();
        s = dot.get();
    }
    SortKey key = sortKey();
    glm::vec2 origin =
        simulationSpace == SimulationSpace::Local ? glm::vec2(drawPose(object()).o) : glm::vec2(0);
    // The longer side becomes 1, so size measures that side: a 2 by 1 sprite at size 0.3 is drawn
    // 0.3 by 0.15.
    glm::vec2 aspect = s->size() / std::max(std::max(s->size().x, s->size().y), 1e-6f);
    for (const Particle& p : particles_) {
        float t = p.age / p.life;
        float size = p.size * glm::mix(sizeOverLifetime.x, sizeOverLifetime.y, t);
        Color c{startColor.r * glm::mix(1.0f, endColor.r, t), startColor.g * glm::mix(1.0f, endColor.g, t),
                startColor.b * glm::mix(1.0f, endColor.b, t), startColor.a * glm::mix(1.0f, endColor.a, t)};
        glm::vec2 half = aspect * (size * 0.5f);
        Affine2 pose{origin + p.pos, {1, 0}, {0, 1}};
        ctx.spritePart(*s, pose, -half, half, {0, 0, s->rect.z, s->rect.w}, c, key);
    }
}

}  // namespace eng
