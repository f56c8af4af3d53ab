/*
 * Makes 2D physics available to an engine: the component types go into the Registry under string
 * names, and a Physics2D service bound to the engine's world is added.
 */
#include "engine/physics/PhysicsSetup.h"

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/scene/Registry.h"

namespace eng {

void registerPhysicsTypes() {
    Registry::add<Rigidbody2D>("Rigidbody2D");
    Registry::add<BoxCollider2D>("BoxCollider2D");
    Registry::add<CircleCollider2D>("CircleCollider2D");
    Registry::add<CapsuleCollider2D>("CapsuleCollider2D");
    Registry::add<PolygonCollider2D>("PolygonCollider2D");
    Registry::add<EdgeCollider2D>("EdgeCollider2D");
    Registry::add<TilemapCollider2D>("TilemapCollider2D");
    Registry::add<HingeJoint2D>("HingeJoint2D");
    Registry::add<DistanceJoint2D>("DistanceJoint2D");
}

Physics2D& installPhysics(Engine& engine) {
    // A repeated call returns the service already present, without registering the types or adding
    // a second service.
    if (Physics2D* existing = engine.service<Physics2D>()) return *existing;
    registerPhysicsTypes();
    return engine.addService<Physics2D>(engine.world());
}

}  // namespace eng
