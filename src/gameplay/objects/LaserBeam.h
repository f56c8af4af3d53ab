#pragma once
#include <glm/glm.hpp>

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Fields.h"
#include "gameplay/player/DamageTypes.h"

namespace eng {
class Collider2D;
class World;
}  // namespace eng

namespace Drevak {

/// The beam that every laser shoots, traps and enemies alike: a line from a start point
/// along a direction, cast against every layer, reflected by what it meets for at most
/// `reflections` segments of `maxLength` in all. A collider on one of the wall layers ends
/// it and shows the sparks there; the hero ends it too and is handed the hit.
///
///     beam.shoot(world(), origin, right, walls, damageInfo);   // each frame while on
///     beam.hide(true);                                          // each frame while off
///
/// The owner keeps the beam as a member and declares its fields with `describe`.
class LaserBeam {
public:
    eng::Ref<eng::LineRenderer> lineRenderer;  ///< draws the beam; its object is shown and hidden
    int reflections = 1;                       ///< most segments per frame
    float maxLength = 20;                      ///< world units, all segments together
    eng::Ref<eng::ParticleSystem> endEffect;   ///< sparks where the beam ends on a wall

    /// How one frame's beam ended.
    enum class End { Open, Wall, Player };
    struct Shot {
        End end = End::Open;
        glm::vec2 point{0};              ///< the last point of the line
        eng::Collider2D* hit = nullptr;  ///< the wall or hero that ended it
        bool hurt = false;               ///< the hero was handed the hit this frame
    };

    /// Declares `lineRenderer`, `reflections`, `maxLength` and `endEffect` as fields of the owner.
    void describe(eng::Fields& f);

    /// One frame of the beam while it is on: shows the line (and any line under its object,
    /// such as a glow), lays its points and, when the
    /// beam meets the hero (who is not dead), hands it `damage` through its `IDamage`.
    /// `walls`: the layers that end the beam with sparks; anything else that is not the
    /// hero reflects it about the surface normal.
    Shot shoot(eng::World& world, glm::vec2 origin, glm::vec2 direction, eng::LayerMask walls,
               const DamageInfo& damage);
    /// The beam while off: the line hidden, and the sparks stopped when asked.
    void hide(bool stopEffect);
    bool shown() const;

    /// Whether the sparks were placed on a wall since the beam was made (nothing reads it).
    bool playParicle = false;
    bool soundLaser = false;

private:
    Shot cast(eng::World& world, glm::vec2 origin, glm::vec2 direction, eng::LayerMask walls,
              const DamageInfo& damage);
};

}  // namespace Drevak
