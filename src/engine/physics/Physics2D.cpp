/*
 * Couples the objects of one World with a Box2D world. Components register through the add and
 * remove methods, and the Box2D bodies, fixtures and joints are made later, when the dirty flags
 * are worked off. Before a step, changed transforms are pushed into the bodies; after it, the
 * simulated poses are written back to the objects and the contact and trigger events go out.
 * Between steps, afterPhysics blends the last two poses into a drawing position. Bodies are
 * handled parents first, since moving a parent moves its children.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/Layers.h"

namespace eng {
namespace {

/// A kinematic body moved further than this by its transform in one step jumps there
/// instead of sweeping through everything on the way (world units).
constexpr float kMaxDriveDistance = 2.0f;
// Serves both for world units on each axis and for radians; smaller differences do not count as
// movement.
constexpr float kPoseEpsilon = 1e-6f;

// A function-local static is ready at its first use, whatever the order in which other globals are
// initialized. The pointers are not owned; each service takes its entry out in its destructor.
std::vector<std::pair<const World*, Physics2D*>>& services() {
    static std::vector<std::pair<const World*, Physics2D*>> s;
    return s;
}

// A root has depth 0, its child 1.
int depthOf(const SceneObject& o) {
    int d = 0;
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        ++d;
    return d;
}

/// The nearest simulated body on the object or above it.
Rigidbody2D* nearestBody(const SceneObject* o) {
    // The search starts on the object itself, so a caller that wants only the bodies above passes
    // the parent.
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (auto rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->inSimulation()) return rb;
    return nullptr;
}

bool samePose(const Pose2D& p, glm::vec2 pos, float angle) {
    return glm::all(glm::lessThan(glm::abs(p.pos - pos), glm::vec2(kPoseEpsilon))) &&
           std::abs(wrapAngle(p.angle - angle)) < kPoseEpsilon;
}

// Sorts shallow bodies first, so that a parent's driven_ and jumped_ flags and its transform are
// settled before its children look at them. Bodies of equal depth keep their registration order.
std::vector<Rigidbody2D*> byDepth(const std::vector<Rigidbody2D*>& bodies) {
    std::vector<std::pair<int, Rigidbody2D*>> d;
    d.reserve(bodies.size());
    for (auto* rb : bodies)
        d.emplace_back(depthOf(rb->object()), rb);
    std::stable_sort(d.begin(), d.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Rigidbody2D*> out;
    out.reserve(d.size());
    for (auto& [_, rb] : d)
        out.push_back(rb);
    return out;
}

}  // namespace

// ---- Box2D callbacks --------------------------------------------------------------------------

bool Physics2D::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Triggers are found by our own overlap pass, never by Box2D contacts.
    if (a->IsSensor() || b->IsSensor()) return false;
    // Box2D asks this for new pairs and for refiltered ones, not at each step, which is why
    // syncColliders calls Refilter after a layer change.
    Collider2D* ca = colliderOf(a);
    Collider2D* cb = colliderOf(b);
    if (!ca || !cb) return false;
    return Layers::collide(ca->object().layer(), cb->object().layer());
}

void Physics2D::Impl::BeginContact(b2Contact* contact) {
    Collider2D* a = colliderOf(contact->GetFixtureA());
    Collider2D* b = colliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    // The velocities as they were when the pair met, before the solver changes them.
    glm::vec2 va = toGlm(contact->GetFixtureA()->GetBody()->GetLinearVelocity());
    glm::vec2 vb = toGlm(contact->GetFixtureB()->GetBody()->GetLinearVelocity());
    // Makes the difference older collider minus newer, whichever fixture Box2D lists as A. If the
    // older one moves at (3,0) toward a resting one, the result is (3,0) both ways.
    if (b->order() < a->order()) std::swap(va, vb);
    began.emplace(pairKey(*a, *b), va - vb);
}

// Runs for touching pairs at each step, before the solver. The reset in the other branch matters
// as much as the zero: a contact whose normal turns from wall to floor gets its friction back. A
// normal at exactly 45 degrees counts as floor.
void Physics2D::Impl::PreSolve(b2Contact* contact, const b2Manifold*) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    // More horizontal than vertical: a wall. Friction there would let characters hang on it.
    if (std::abs(wm.normal.x) > std::abs(wm.normal.y))
        contact->SetFriction(0);
    else
        contact->ResetFriction();
}

// Box2D calls this when a joint goes down with one of its bodies, not after an explicit
// DestroyJoint. Clearing joint_ avoids a dangling pointer, and the dirty flag lets finishTopology
// try again.
void Physics2D::Impl::SayGoodbye(b2Joint* joint) {
    if (auto j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) {
        j->joint_ = nullptr;
        j->dirty_ = true;
        topologyDirty = true;
    }
}

// ---- the service --------------------------------------------------------------------------------

Physics2D::Physics2D(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
    // Box2D keeps these raw pointers; the Impl lives on the heap, so its address holds for the
    // life of the service.
    impl_->world.SetContactFilter(impl_.get());
    impl_->world.SetContactListener(impl_.get());
    impl_->world.SetDestructionListener(impl_.get());
    b2BodyDef def;
    // A default body is static, at the origin and unturned, so its local points equal world
    // points. Joints without a connected body attach to it.
    impl_->anchorBody = impl_->world.CreateBody(&def);
    world.setHooks(this);
    services().emplace_back(&world, this);
}

Physics2D::~Physics2D() {
    world_.removeHooks(this);
    std::erase_if(services(), [this](auto& s) { return s.second == this; });
    // Makes removeCollider return before it sends any exit events.
    impl_->shuttingDown = true;
    impl_->world.SetDestructionListener(nullptr);
    // Components outlive the service when the scene is cleared later: leave them inert.
    for (auto* rb : impl_->bodies) {
        // The Box2D objects are not destroyed one by one, since the world frees them with itself.
        // What matters is that no component keeps a pointer into it or calls back here.
        rb->body_ = nullptr;
        rb->physics_ = nullptr;
    }
    for (auto* c : impl_->colliders) {
        c->fixtures_.clear();
        c->body_ = nullptr;
        c->rb_ = nullptr;
        c->ownBody_ = false;
        c->physics_ = nullptr;
    }
    for (auto* j : impl_->joints) {
        j->joint_ = nullptr;
        j->physics_ = nullptr;
    }
}

// Null when the world has no physics service; components then stay out of the simulation.
Physics2D* Physics2D::of(const World& world) {
    for (auto& [w, p] : services())
        if (w == &world) return p;
    return nullptr;
}

Physics2D* Physics2D::current() {
    World* w = World::current();
    return w ? of(*w) : nullptr;
}

glm::vec2 Physics2D::gravity() const {
    return toGlm(impl_->world.GetGravity());
}
void Physics2D::setGravity(glm::vec2 g) {
    impl_->world.SetGravity(toB2(g));
}

// ---- membership ----------------------------------------------------------------------------------

void Physics2D::addBody(Rigidbody2D& rb) {
    // Only registers the component; createBodies makes the Box2D body at the next sync.
    rb.physics_ = this;
    impl_->bodies.push_back(&rb);
    impl_->topologyDirty = true;
}

void Physics2D::removeBody(Rigidbody2D& rb) {
    std::erase(impl_->bodies, &rb);
    if (rb.body_) {
        rb.velocity_ = rb.driven_ ? rb.savedVelocity_ : toGlm(rb.body_->GetLinearVelocity()) - rb.carry_;
        rb.angularVelocity_ = glm::degrees(rb.body_->GetAngularVelocity());
        // Must happen before DestroyBody, which frees the fixtures and would leave these colliders
        // with dangling pointers. It also marks them dirty, so the next sync attaches them to
        // another body or gives them one of their own.
        for (auto* c : impl_->colliders)
            if (c->rb_ == &rb) destroyFixtures(*c);
        impl_->world.DestroyBody(rb.body_);  // its joints say goodbye
        rb.body_ = nullptr;
    }
    rb.driven_ = false;
    rb.carry_ = {0, 0};
    rb.physics_ = nullptr;
    impl_->topologyDirty = true;
}

void Physics2D::addCollider(Collider2D& c) {
    c.physics_ = this;
    c.dirty_ = true;
    impl_->colliders.push_back(&c);
    // Terrain is listed a second time, so removeCollider has to erase from both lists.
    if (auto* t = asTerrain(&c)) impl_->terrains.push_back(t);
    impl_->topologyDirty = true;
}

void Physics2D::removeCollider(Collider2D& c) {
    std::erase(impl_->colliders, &c);
    if (auto* t = asTerrain(&c)) std::erase(impl_->terrains, t);
    destroyFixtures(c);
    c.physics_ = nullptr;
    if (impl_->shuttingDown) return;
    // Pairs it was part of end now: later it may be gone for good.
    std::vector<ContactEvent> exits;
    for (auto* table : {&impl_->triggers, &impl_->collisions})
        for (auto it = table->begin(); it != table->end();) {
            if (it->first.first == c.order() || it->first.second == c.order()) {
                // The data is moved out before the entry is erased. The points are dropped because
                // the pair no longer touches.
                ContactData d = std::move(it->second);
                d.points.clear();
                exits.push_back({table == &impl_->triggers, Phase::Exit, std::move(d)});
                it = table->erase(it);
            } else {
                ++it;
            }
        }
    if (exits.empty()) return;
    // dispatch() works on impl_->events, so events already waiting there are set aside and put
    // back afterwards.
    auto saved = std::move(impl_->events);
    impl_->events = std::move(exits);
    dispatch();
    impl_->events = std::move(saved);
}

void Physics2D::addJoint(Joint2D& j) {
    j.physics_ = this;
    j.dirty_ = true;
    impl_->joints.push_back(&j);
    impl_->topologyDirty = true;
}

void Physics2D::removeJoint(Joint2D& j) {
    std::erase(impl_->joints, &j);
    // An explicit destroy brings no goodbye call, so joint_ is cleared by hand.
    if (j.joint_) impl_->world.DestroyJoint(j.joint_);
    j.joint_ = nullptr;
    j.physics_ = nullptr;
}

// Returns a collider to its unbuilt state; on one that was never built, only the fields are reset.
void Physics2D::destroyFixtures(Collider2D& c) {
    if (c.body_) {
        // A body of its own takes its fixtures along. A rigidbody's body stays, and loses just the
        // fixtures of this collider.
        if (c.ownBody_)
            impl_->world.DestroyBody(c.body_);
        else
            for (b2Fixture* f : c.fixtures_)
                c.body_->DestroyFixture(f);
    }
    // Needs rb_, so it comes before the pointer is cleared. finishTopology then works out the mass
    // again.
    if (c.rb_) c.rb_->massDirty_ = true;
    c.fixtures_.clear();
    c.body_ = nullptr;
    c.rb_ = nullptr;
    c.ownBody_ = false;
    c.dirty_ = true;
}

// ---- keeping bodies and transforms together ----------------------------------------------------

void Physics2D::buildCollider(Collider2D& c) {
    destroyFixtures(c);
    Rigidbody2D* rb = nearestBody(&c.object());
    Pose2D pose = poseOf(c.object());
    ShapeFrame frame;
    if (rb) {
        // Relies on createBodies having run, so that the rigidbody has its Box2D body.
        c.body_ = rb->body_;
        c.rb_ = rb;
        frame = ShapeFrame::between(pose, poseOf(rb->object()));
        rb->massDirty_ = true;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = toB2(pose.pos);
        def.angle = pose.angle;
        c.body_ = impl_->world.CreateBody(&def);
        c.ownBody_ = true;
        // The body stands at the collider's own position and angle, so just mirror and scale are
        // left for the frame.
        frame.rel.mirror = pose.mirror;
        frame.rel.scale = pose.scale;
    }
    b2FixtureDef def;
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    def.isSensor = c.trigger_;
    // Gives the fixtures mass in proportion to their area; finishTopology scales the total to the
    // rigidbody's mass.
    def.density = 1;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    ShapeSink sink(c.body_, def, frame, c.fixtures_);
    c.buildShapes(sink);
    // Kept for syncColliders, which rebuilds once the placement differs from this. A shape that
    // yields no fixtures still has body_ set, so it is not rebuilt at each step.
    frame.store(c.frame_);
    c.layer_ = c.object().layer();
    c.dirty_ = false;
}

// The order is fixed: colliders attach to bodies, and mass and joints need both in place.
void Physics2D::syncTopology() {
    createBodies();
    syncColliders();
    finishTopology();
}

void Physics2D::createBodies() {
    auto& im = *impl_;
    for (auto* rb : im.bodies) {
        if (rb->body_) continue;
        Pose2D pose = poseOf(rb->object());
        b2BodyDef def;
        def.type = toB2(rb->type_);
        def.position = toB2(pose.pos);
        def.angle = pose.angle;
        def.linearVelocity = toB2(rb->velocity_);
        def.angularVelocity = glm::radians(rb->angularVelocity_);
        def.gravityScale = rb->gravityScale_;
        def.linearDamping = rb->drag_;
        def.angularDamping = rb->angularDrag_;
        def.fixedRotation = rb->freezeRotation_;
        def.enabled = rb->simulated_;
        def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
        rb->body_ = im.world.CreateBody(&def);
        // A force stored before the body existed is applied once and then cleared.
        if (rb->pendingForce_ != glm::vec2(0)) rb->body_->ApplyForceToCenter(toB2(rb->pendingForce_), true);
        rb->pendingForce_ = {0, 0};
        rb->massDirty_ = true;
        // Recording the starting pose keeps syncBodies from taking the creation for a movement.
        rb->lastPos_ = pose.pos;
        rb->lastAngle_ = pose.angle;
        rb->lastVersion_ = rb->object().transformVersion();
        // Equal previous and current values leave afterPhysics nothing to blend for a new body.
        rb->prevLocal_ = rb->curLocal_ = glm::vec2(rb->object().localPosition());
        rb->prevAngle_ = rb->curAngle_ = pose.angle;
        rb->physicsMoved_ = false;
    }
}

void Physics2D::finishTopology() {
    auto& im = *impl_;
    for (auto* rb : im.bodies) {
        if (!rb->massDirty_ || !rb->body_) continue;
        rb->massDirty_ = false;
        // Recomputes mass and centre from the fixtures; bodies that are not dynamic need no more
        // than this.
        rb->body_->ResetMassData();
        if (rb->type_ != BodyType::Dynamic) continue;
        b2MassData md;
        rb->body_->GetMassData(&md);
        // Scales the inertia along with the mass. Fixtures of area 4 at density 1 weigh 4; with
        // mass_ 2 the scale is 0.5 and the inertia halves.
        float scale = md.mass > 0 ? rb->mass_ / md.mass : 1.f;
        md.I *= scale;
        // Without fixtures there is no inertia to scale, so a small one is made up from the mass.
        if (md.I <= 0) md.I = rb->mass_ * 0.1f;
        md.mass = rb->mass_;
        rb->body_->SetMassData(&md);
    }
    for (auto* j : im.joints) {
        if (j->joint_ && !j->dirty_) continue;
        if (j->joint_) im.world.DestroyJoint(j->joint_);
        j->joint_ = nullptr;
        auto* own = j->object().get<Rigidbody2D>();
        // Without a body on its own object the joint is skipped. As joint_ stays null, each later
        // pass tries again.
        if (!own || !own->body_) continue;
        Rigidbody2D* other = j->connected_.get();
        if (other && !other->body_) continue;              // waits for the other body to become active
        if (!other && j->connected_.key() != 0) continue;  // its body was destroyed: the joint is broken
        glm::vec2 a = poseOf(j->object()).map(j->anchor_);
        // Both anchors are world points here. With no connected body, connectedAnchor_ is itself
        // taken as a world point.
        glm::vec2 b = j->autoConfigureConnectedAnchor ? a
                      : other                         ? poseOf(other->object()).map(j->connectedAnchor_)
                                                      : j->connectedAnchor_;
        // The automatic anchor is stored in the connected body's local units, so it reads the same
        // way as one that was set.
        if (j->autoConfigureConnectedAnchor)
            j->connectedAnchor_ = other ? poseOf(other->object()).unmap(a) : a;
        j->joint_ = j->create(*this, own->body_, other ? other->body_ : im.anchorBody, a, b);
        j->dirty_ = false;
    }
    im.topologyDirty = false;
}

void Physics2D::syncColliders() {
    for (auto* c : impl_->colliders) {
        Rigidbody2D* rb = nearestBody(&c->object());
        // Also catches a rigidbody that appeared, vanished or changed place in the hierarchy above
        // the collider.
        if (c->dirty_ || !c->body_ || c->rb_ != rb) {
            buildCollider(*c);
            continue;
        }
        Pose2D pose = poseOf(c->object());
        ShapeFrame frame;
        if (rb) {
            frame = ShapeFrame::between(pose, poseOf(rb->object()));
        } else {
            frame.rel.mirror = pose.mirror;
            frame.rel.scale = pose.scale;
            // A static collider that just moved or turned needs no new fixtures; its body is
            // shifted.
            if (!samePose(pose, toGlm(c->body_->GetPosition()), c->body_->GetAngle()))
                c->body_->SetTransform(toB2(pose.pos), pose.angle);
        }
        // Offset, scale and mirror are baked into the fixtures, so a change there takes a rebuild.
        if (!frame.same(c->frame_)) {
            buildCollider(*c);
            continue;
        }
        if (c->layer_ != c->object().layer()) {
            c->layer_ = c->object().layer();
            // Makes Box2D ask ShouldCollide again for pairs that already exist.
            for (b2Fixture* f : c->fixtures_)
                f->Refilter();
        }
    }
}

void Physics2D::syncBodies(float dt) {
    for (auto* rb : byDepth(impl_->bodies)) {
        b2Body* b = rb->body_;
        if (!b) continue;
        rb->driven_ = false;
        rb->jumped_ = false;
        rb->carry_ = {0, 0};
        SceneObject& o = rb->object();
        Pose2D pose = poseOf(o);
        // Compared with the pose noted after the last sync, so this finds moves made outside the
        // simulation.
        bool moved = !samePose(pose, rb->lastPos_, rb->lastAngle_);
        // A changed pose with an unchanged version means that a parent moved, not the object
        // itself.
        bool ownMove = o.transformVersion() != rb->lastVersion_;
        Rigidbody2D* up = o.parent() ? nearestBody(o.parent()) : nullptr;
        if (moved) {
            bool parentJumped =
                (up && up->jumped_) || glm::distance(pose.pos, rb->lastPos_) > kMaxDriveDistance;
            // Three ways to follow a moved transform: a dynamic body shifted by its parent is
            // carried, a kinematic one within reach is steered, and the rest jump. A parent that
            // moved 0.1 in a step of 0.02 gives a carry of 5 units a second.
            if (rb->type_ == BodyType::Dynamic && !ownMove && !parentJumped) {
                // Moved by a parent: carry the body along for this step, keeping its own velocity,
                // so that it rides its parent instead of being dropped onto it.
                rb->carry_ = (pose.pos - rb->lastPos_) / dt;
                if (std::abs(wrapAngle(pose.angle - rb->lastAngle_)) >= kPoseEpsilon)
                    b->SetTransform(b->GetPosition(), pose.angle);
            } else if (rb->type_ == BodyType::Kinematic && dt > 0 &&
                       glm::distance(pose.pos, toGlm(b->GetPosition())) <= kMaxDriveDistance) {
                // Steer toward the new pose so that what stands on it is carried smoothly.
                rb->driven_ = true;
                // writeBack sets exactly this pose after the step, so contacts or rounding leave
                // no drift.
                rb->drivenTarget_ = pose.pos;
                rb->drivenAngle_ = pose.angle;
                // The body's own velocity is kept, since the steering one is meant for this step
                // alone.
                rb->savedVelocity_ = toGlm(b->GetLinearVelocity());
                rb->savedAngular_ = b->GetAngularVelocity();
                // The speed that covers the gap in one step: 0.5 units in 0.02 seconds is 25 units
                // a second.
                b->SetLinearVelocity(toB2((pose.pos - toGlm(b->GetPosition())) / dt));
                b->SetAngularVelocity(wrapAngle(pose.angle - b->GetAngle()) / dt);
            } else {
                // Children see jumped_ later in this loop and jump too, instead of being flung
                // along. With both stored poses equal, the drawing does not slide across the gap.
                b->SetTransform(toB2(pose.pos), pose.angle);
                rb->jumped_ = true;
                rb->prevLocal_ = rb->curLocal_ = glm::vec2(o.localPosition());
                rb->prevAngle_ = rb->curAngle_ = pose.angle;
            }
            // Setting a transform does not wake a sleeping body.
            b->SetAwake(true);
        }
        if (rb->type_ == BodyType::Dynamic) {
            // A body parented to a kinematic body that moves by its velocity rides along too.
            if (up && up->type_ == BodyType::Kinematic && !up->driven_ && !up->jumped_)
                rb->carry_ += toGlm(up->body_->GetLinearVelocity());
            // Added for the coming step; writeBack takes the same amount off again.
            if (rb->carry_ != glm::vec2(0)) b->SetLinearVelocity(b->GetLinearVelocity() + toB2(rb->carry_));
            if (rb->freezeX_ || rb->freezeY_) {
                // Comes after the carry was added, so a frozen axis ignores that as well.
                // writeBack restores this position on the frozen axes.
                rb->frozenAt_ = toGlm(b->GetPosition());
                b2Vec2 v = b->GetLinearVelocity();
                if (rb->freezeX_) v.x = 0;
                if (rb->freezeY_) v.y = 0;
                b->SetLinearVelocity(v);
            }
        }
    }
}

void Physics2D::syncTransforms() {
    // Without a step to come, moved bodies jump to their transforms.
    for (auto* rb : impl_->bodies)
        if (rb->body_) {
            Pose2D pose = poseOf(rb->object());
            if (!samePose(pose, rb->lastPos_, rb->lastAngle_)) {
                rb->body_->SetTransform(toB2(pose.pos), pose.angle);
                // Noted as seen, so the next syncBodies does not handle the same move twice.
                rb->lastPos_ = pose.pos;
                rb->lastAngle_ = pose.angle;
                rb->lastVersion_ = rb->object().transformVersion();
            }
        }
    syncTopology();
}

void Physics2D::writeBack() {
    // Parents go first: placing a parent shifts its children, which then receive their own
    // simulated pose.
    for (auto* rb : byDepth(impl_->bodies)) {
        b2Body* b = rb->body_;
        if (!b) continue;
        SceneObject& o = rb->object();
        if (rb->driven_) {
            // Lands on the exact target and gives back the velocity the body had before it was
            // steered.
            b->SetTransform(toB2(rb->drivenTarget_), rb->drivenAngle_);
            b->SetLinearVelocity(toB2(rb->savedVelocity_));
            b->SetAngularVelocity(rb->savedAngular_);
        }
        if (rb->carry_ != glm::vec2(0)) b->SetLinearVelocity(b->GetLinearVelocity() - toB2(rb->carry_));
        if (rb->type_ == BodyType::Dynamic && (rb->freezeX_ || rb->freezeY_)) {
            // The solver may have pushed the body along a frozen axis, so position and velocity
            // are both put back.
            b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
            if (rb->freezeX_) p.x = rb->frozenAt_.x, v.x = 0;
            if (rb->freezeY_) p.y = rb->frozenAt_.y, v.y = 0;
            b->SetTransform(p, b->GetAngle());
            b->SetLinearVelocity(v);
        }
        // Static and driven bodies take their pose from the transform, so nothing is written for
        // them.
        bool physicsMoves =
            rb->type_ == BodyType::Dynamic || (rb->type_ == BodyType::Kinematic && !rb->driven_);
        Pose2D pose = poseOf(o);
        glm::vec2 bp = toGlm(b->GetPosition());
        if (physicsMoves && b->IsEnabled() && !samePose(pose, bp, b->GetAngle())) {
            // The simulation knows no depth, so the object keeps its z.
            o.setPosition(glm::vec3(bp, o.position().z));
            // Only the difference is applied, about the world's z axis, which preserves a tilt
            // about the other axes. A body at 30 degrees with the object at 10 adds a turn of 20.
            float turn = wrapAngle(b->GetAngle() - pose.angle);
            if (std::abs(turn) >= kPoseEpsilon)
                o.setRotation(glm::angleAxis(turn, glm::vec3(0, 0, 1)) * o.rotation());
            // Read back from the object, so that rounding in the transform is not mistaken for a
            // move at the next step.
            pose = poseOf(o);
        }
        rb->lastPos_ = pose.pos;
        rb->lastAngle_ = pose.angle;
        // Taken after the writes above, so they do not count as the object moving itself.
        rb->lastVersion_ = o.transformVersion();
        rb->physicsMoved_ = physicsMoves;
        // Shifts the pose history by one step; afterPhysics blends between the two.
        rb->prevLocal_ = rb->curLocal_;
        rb->prevAngle_ = rb->curAngle_;
        rb->curLocal_ = glm::vec2(o.localPosition());
        rb->curAngle_ = pose.angle;
    }
}

// ---- the frame hooks -------------------------------------------------------------------------------

void Physics2D::beforePhysicsStep() {
    // New bodies must exist before transforms are pushed into them, and fixtures before masses and
    // joints are worked out.
    createBodies();
    syncBodies(Time::physicsStep);
    syncColliders();
    finishTopology();
}

void Physics2D::physicsStep(float dt) {
    stepDt_ = dt;
    // BeginContact fills this during Step, so it holds just the pairs that met in this one.
    impl_->began.clear();
    impl_->world.Step(dt, velocityIterations, positionIterations);
}

void Physics2D::afterPhysicsStep() {
    // Goes first, so that event handlers find the objects at their new places.
    writeBack();
    impl_->events.clear();
    gatherContacts();
    triggerPass();
    dispatch();
}

void Physics2D::afterPhysics() {
    // The blend weight between the previous step's pose (0) and the latest one (1).
    float alpha = world_.physicsAlpha();
    for (auto* rb : impl_->bodies) {
        SceneObject& o = rb->object();
        glm::vec3 now = o.position();
        rb->drawnFrom_ = now;
        // Not moved by the simulation, so it is drawn where its transform says.
        if (!rb->physicsMoved_) {
            rb->drawPos_ = glm::vec2(now);
            rb->drawAngle_ = poseOf(o).angle;
            continue;
        }
        // Blended in the parent's space, then mapped through the parent's current matrix, so a
        // child stays fixed to a parent that moves between steps. From 1 to 2 at alpha 0.25 gives
        // 1.25.
        glm::vec2 local = glm::mix(rb->prevLocal_, rb->curLocal_, alpha);
        glm::vec3 l3(local, o.localPosition().z);
        rb->drawPos_ = o.parent() ? glm::vec2(o.parent()->worldMatrix() * glm::vec4(l3, 1)) : local;
        // Takes the short way round: from 170 to -170 degrees is a turn of +20, so halfway is 180
        // and not 0.
        rb->drawAngle_ = rb->prevAngle_ + wrapAngle(rb->curAngle_ - rb->prevAngle_) * alpha;
    }
}

}  // namespace eng
