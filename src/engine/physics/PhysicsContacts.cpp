// Contacts: solid ones from Box2D's contact list, triggers from an overlap pass of our own,
// both compared with the previous step and delivered after the step.
#include <algorithm>

#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/Layers.h"

namespace eng {
namespace {

bool isTilemap(const Collider2D* c) {
    return asTerrain(c) != nullptr;
}

// The order of the tests matters: null is ruled out before the member calls, and front() needs at
// least one fixture, for which this relies on inSimulation(). The first fixture's body answers for
// the whole collider.
bool live(const Collider2D* c) {
    return c && c->inSimulation() && c->fixtureList().front()->GetBody()->IsEnabled();
}

/// Merges the pairs of this step with those of the last, in pair order, into events.
void compare(const std::map<PairKey, ContactData>& before, std::map<PairKey, ContactData>& now, bool trigger,
             std::vector<ContactEvent>& out) {
    // Both maps are sorted by pair, so one walk over the two is enough. With pairs 1, 2 before and
    // 2, 3 now, it reports exit for 1, stay for 2 and enter for 3.
    auto b = before.begin();
    auto n = now.begin();
    while (b != before.end() || n != now.end()) {
        if (n == now.end() || (b != before.end() && b->first < n->first)) {
            // The old entry supplies the exit, with its normal, velocity and told flags, since the
            // pair has no entry in the new map.
            ContactData d = b->second;
            d.points.clear();
            out.push_back({trigger, Phase::Exit, std::move(d)});
            ++b;
        } else if (b == before.end() || n->first < b->first) {
            out.push_back({trigger, Phase::Enter, n->second});
            ++n;
        } else {
            // The new map replaces the old one after this call, so the flags must be carried over
            // or a lasting contact would forget whom dispatch() has told.
            n->second.told[0] = b->second.told[0];
            n->second.told[1] = b->second.told[1];
            out.push_back({trigger, Phase::Stay, n->second});
            ++b;
            ++n;
        }
    }
}

// Tests each child of each shape, because a chain shape has one child per edge: an open chain of
// five vertices against a circle takes up to four tests. The first hit ends the search.
bool fixturesOverlap(const Collider2D& a, const Collider2D& b) {
    for (b2Fixture* fa : a.fixtureList())
        for (b2Fixture* fb : b.fixtureList())
            for (int32 i = 0; i < fa->GetShape()->GetChildCount(); ++i)
                for (int32 k = 0; k < fb->GetShape()->GetChildCount(); ++k)
                    if (b2TestOverlap(fa->GetShape(), i, fb->GetShape(), k, fa->GetBody()->GetTransform(),
                                      fb->GetBody()->GetTransform()))
                        return true;
    return false;
}

bool overlapsTerrain(const TilemapCollider2D& map, const Collider2D& c) {
    for (b2Fixture* f : c.fixtureList())
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
            if (tilemapOverlaps(map, *f->GetShape(), i, f->GetBody()->GetTransform())) return true;
    return false;
}

// Puts the collider with the lower order in a, whichever way round the two arrive: orders 7 and 3
// give a = 3 and b = 7. The signs of the normal and the relative velocity depend on this.
ContactData pairData(Collider2D& x, Collider2D& y) {
    ContactData d;
    if (x.order() < y.order()) {
        d.a = &x;
        d.b = &y;
    } else {
        d.a = &y;
        d.b = &x;
    }
    return d;
}

}  // namespace

void Physics2D::gatherContacts() {
    std::map<PairKey, ContactData> now;
    for (b2Contact* c = impl_->world.GetContactList(); c; c = c->GetNext()) {
        // Box2D also lists contacts whose bounding boxes overlap while the shapes are still apart.
        if (!c->IsTouching()) continue;
        Collider2D* a = colliderOf(c->GetFixtureA());
        Collider2D* b = colliderOf(c->GetFixtureB());
        if (!a || !b) continue;
        PairKey key = pairKey(*a, *b);
        // Two colliders with several fixtures can have several Box2D contacts. They share one
        // entry: the first sets the normal and velocity, and the later ones only add points.
        auto [it, fresh] = now.try_emplace(key);
        ContactData& d = it->second;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        // Box2D's normal points from fixture A to fixture B; ours from the pair's a to its b.
        glm::vec2 n = toGlm(wm.normal) * (a->order() < b->order() ? 1.f : -1.f);
        if (fresh) {
            d = pairData(*a, *b);
            d.normal = n;
            // The velocity recorded when the pair began touching is preferred, as the bodies'
            // present velocities may already include the collision response. Those serve only when
            // nothing was recorded.
            if (auto v = impl_->began.find(key); v != impl_->began.end()) {
                d.relVelocity = v->second;
            } else {
                glm::vec2 va = toGlm(c->GetFixtureA()->GetBody()->GetLinearVelocity());
                glm::vec2 vb = toGlm(c->GetFixtureB()->GetBody()->GetLinearVelocity());
                d.relVelocity = a->order() < b->order() ? va - vb : vb - va;
            }
        }
        for (int32 i = 0; i < c->GetManifold()->pointCount; ++i)
            d.points.push_back(toGlm(wm.points[i]));
    }
    // The comparison has to come before the move, which overwrites the last step's pairs.
    compare(impl_->collisions, now, false, impl_->events);
    impl_->collisions = std::move(now);
}

void Physics2D::triggerPass() {
    auto& im = *impl_;
    std::vector<TilemapCollider2D*> terrains;
    for (auto* t : im.terrains)
        if (live(t)) terrains.push_back(t);

    std::map<PairKey, ContactData> now;
    auto consider = [&](Collider2D& x, Collider2D& y) {
        if (&x == &y || x.body_ == y.body_) return;
        if (!Layers::collide(x.object().layer(), y.object().layer())) return;
        PairKey key = pairKey(x, y);
        // Two triggers that overlap each find the other, so a pair already known to hit is not
        // tested again.
        if (now.count(key)) return;
        bool hit = false;
        // The terrain test takes the other collider's shapes, so terrain may be on either side.
        // Two terrains never count as overlapping.
        if (auto* tx = asTerrain(&x))
            hit = !isTilemap(&y) && overlapsTerrain(*tx, y);
        else if (auto* ty = asTerrain(&y))
            hit = overlapsTerrain(*ty, x);
        else
            hit = fixturesOverlap(x, y);
        if (hit) now.emplace(key, pairData(x, y));
    };

    for (auto* t : im.colliders) {
        if (!t->isTrigger() || !live(t)) continue;
        // A terrain trigger is tried against every live collider and skips the box query below.
        if (isTilemap(t)) {
            for (auto* o : im.colliders)
                if (live(o)) consider(*t, *o);
            continue;
        }
        // Terrain is tested cell by cell, since a shape deep inside it touches none of its edges.
        for (auto* terrain : terrains)
            consider(*t, *terrain);
        struct Query : b2QueryCallback {
            std::vector<Collider2D*> found;
            bool ReportFixture(b2Fixture* f) override {
                Collider2D* c = colliderOf(f);
                // Terrain was dealt with in the loop above, and a collider with several fixtures
                // is reported once for each, so both are filtered out here.
                if (c && !isTilemap(c) && std::find(found.begin(), found.end(), c) == found.end())
                    found.push_back(c);
                return true;
            }
        } q;
        // The box only picks candidates and consider() decides. A slightly wide box costs a few
        // extra tests, while a narrow one would lose pairs.
        Bounds2D box = t->bounds();
        b2AABB aabb;
        aabb.lowerBound = toB2(box.min - glm::vec2(b2_linearSlop));
        aabb.upperBound = toB2(box.max + glm::vec2(b2_linearSlop));
        im.world.QueryAABB(&q, aabb);
        std::sort(q.found.begin(), q.found.end(), [](auto* a, auto* b) { return a->order() < b->order(); });
        for (auto* o : q.found)
            if (live(o)) consider(*t, *o);
    }
    compare(im.triggers, now, true, im.events);
    im.triggers = std::move(now);
}

namespace {

/// The components told about a collider's contacts: those of its object and, when the
/// collider is on a child, those of the object holding its body.
std::vector<Ref<Component>> recipients(const Collider2D& c) {
    // The list is complete before any handler runs, so handlers can add or remove components
    // without disturbing the loop. A component destroyed meanwhile is noticed through its Ref.
    std::vector<Ref<Component>> out;
    for (auto& comp : c.object().components())
        out.emplace_back(comp.get());
    if (Rigidbody2D* rb = c.attachedRigidbody(); rb && &rb->object() != &c.object())
        for (auto& comp : rb->object().components())
            out.emplace_back(comp.get());
    return out;
}

}  // namespace

void Physics2D::dispatch() {
    // Handlers may destroy objects, switch colliders off or change bodies: everything is held
    // by reference and looked at again before each call.
    auto events = std::move(impl_->events);
    impl_->events.clear();
    for (auto& ev : events) {
        // Side 0 tells a about b, side 1 tells b about a.
        for (int side = 0; side < 2; ++side) {
            Collider2D* self = side ? ev.data.b.get() : ev.data.a.get();
            Collider2D* other = side ? ev.data.a.get() : ev.data.b.get();
            if (!self || !other) break;
            // An exit passes, since leaving the simulation can be what ended the contact. This is
            // asked again for side 1 because side 0's handlers may have switched a collider off.
            if (ev.phase != Phase::Exit && (!self->inSimulation() || !other->inSimulation())) break;
            // A side hears of an exit only if an earlier enter or stay reached it. If a's enter
            // handler disabled b, b was never told and gets no exit.
            if (ev.phase == Phase::Exit && !ev.data.told[side]) continue;
            if (ev.phase != Phase::Exit) {
                // The mark goes into the table, not the event's copy, because the next step's
                // comparison reads the table.
                auto& table = ev.trigger ? impl_->triggers : impl_->collisions;
                if (auto it = table.find(pairKey(*self, *other)); it != table.end())
                    it->second.told[side] = true;
            }
            Collision2D col;
            if (!ev.trigger) {
                col.collider = other;
                col.rigidbody = other->attachedRigidbody();
                col.otherCollider = self;
                col.points = ev.data.points;
                // The stored normal points from a to b: toward b, away from a.
                col.normal = side ? ev.data.normal : -ev.data.normal;
                // The stored velocity is a's minus b's. With a moving at 3 and b at -1 along x, a
                // is given 4 and b is given -4.
                col.relativeVelocity = side ? -ev.data.relVelocity : ev.data.relVelocity;
            }
            Ref<Collider2D> otherRef(other);
            for (auto& r : recipients(*self)) {
                Component* comp = r.get();
                // Resolved anew for each component, as the previous handler may have destroyed the
                // other collider; the remaining components are then not called.
                Collider2D* o = otherRef.get();
                if (!o) break;
                if (!comp || !comp->isActiveAndEnabled()) continue;
                if (ev.trigger) {
                    switch (ev.phase) {
                        case Phase::Enter:
                            comp->onTriggerEnter(*o);
                            break;
                        case Phase::Stay:
                            comp->onTriggerStay(*o);
                            break;
                        case Phase::Exit:
                            comp->onTriggerExit(*o);
                            break;
                    }
                } else {
                    // Looked up again because an earlier handler may have removed or changed the
                    // other collider's body.
                    col.rigidbody = o->attachedRigidbody();
                    switch (ev.phase) {
                        case Phase::Enter:
                            comp->onCollisionEnter(col);
                            break;
                        case Phase::Stay:
                            comp->onCollisionStay(col);
                            break;
                        case Phase::Exit:
                            comp->onCollisionExit(col);
                            break;
                    }
                }
            }
        }
    }
}

}  // namespace eng
