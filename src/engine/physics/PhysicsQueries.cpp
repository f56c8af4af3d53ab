// Ray casts, overlaps and shape casts. Terrain counts as filled; a cast that starts inside a
// collider hits it at distance 0; results come nearest first, ties in creation order.
#include <algorithm>

#include "engine/physics/PhysicsInternal.h"

namespace eng {
namespace {

bool isTilemap(const Collider2D* c) {
    return asTerrain(c) != nullptr;
}

struct Filter {
    LayerMask mask;
    bool triggers;
    bool accepts(const Collider2D* c) const {
        // front() needs at least one fixture, so this relies on inSimulation() being true only for
        // colliders that have some; the short-circuit order keeps it from running before that
        // test. One fixture is enough to find the body, since a ShapeSink adds its fixtures to a
        // single body.
        return c && c->inSimulation() && mask.contains(c->object().layer()) &&
               (triggers || !c->isTrigger()) && c->fixtureList().front()->GetBody()->IsEnabled();
    }
};

/// The colliders whose fixtures touch a box, in creation order; terrain is left to the caller.
std::vector<Collider2D*> candidates(b2World& world, const b2AABB& box, const Filter& filter) {
    // The result is a coarse set. The world's tree compares enlarged bounds, so a collider near
    // the box can be reported without touching it, and callers have to test the real shapes
    // themselves.
    struct Query : b2QueryCallback {
        const Filter* filter;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = colliderOf(f);
            // A collider is reported once per matching fixture or chain child, so the search
            // through found keeps it from being listed twice.
            if (filter->accepts(c) && !isTilemap(c) &&
                std::find(found.begin(), found.end(), c) == found.end())
                found.push_back(c);
            // True keeps the query going; false would end it at the first fixture.
            return true;
        }
    } q;
    q.filter = &filter;
    world.QueryAABB(&q, box);
    // The tree reports in an order that depends on its layout, so sorting by order() makes the
    // result repeatable.
    std::sort(q.found.begin(), q.found.end(), [](auto* a, auto* b) { return a->order() < b->order(); });
    return q.found;
}

// Terrain is filtered from the full list instead of being looked up in the tree. Its fixtures are
// outline edges, and a query deep inside filled cells may touch none of them.
std::vector<TilemapCollider2D*> terrains(const std::vector<TilemapCollider2D*>& all, const Filter& filter) {
    std::vector<TilemapCollider2D*> out;
    for (auto* t : all)
        if (filter.accepts(t)) out.push_back(t);
    return out;
}

// Measures from a world point to one child of a shape, with a circle of radius 0 standing in for
// the point. The circle's transform is the identity because p is already in world space.
float pointDistance(const b2Shape& shape, int child, const b2Transform& xf, glm::vec2 p) {
    b2DistanceInput in;
    in.proxyA.Set(&shape, child);
    b2CircleShape point;
    point.m_radius = 0;
    point.m_p = toB2(p);
    // The proxy keeps a pointer to the circle's centre instead of a copy, so point has to outlive
    // the b2Distance call.
    in.proxyB.Set(&point, 0);
    in.transformA = xf;
    in.transformB.SetIdentity();
    in.useRadii = false;
    b2SimplexCache cache;
    // b2Distance reads the cache as a starting guess; a count of 0 says there is none and must be
    // set, as the struct does not initialise itself.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance;
}

struct Found {
    Collider2D* c;
    float distance;
};

// Sorts by distance, then by creation order. Entries at distances 0.5, 0 and 0 with orders 1, 7
// and 3 come out as 3, 7, 1.
std::vector<Collider2D*> ordered(std::vector<Found> found) {
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.c->order() < b.c->order();
    });
    std::vector<Collider2D*> out;
    for (auto& f : found)
        out.push_back(f.c);
    return out;
}

std::vector<RaycastHit2D> ordered(std::vector<RaycastHit2D> hits) {
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider->order() < b.collider->order();
    });
    return hits;
}

b2AABB boxAround(glm::vec2 lo, glm::vec2 hi) {
    b2AABB box;
    box.lowerBound = toB2(lo);
    box.upperBound = toB2(hi);
    return box;
}

// Builds the hit for a cast that begins inside a collider. No surface was crossed, so the normal
// is simply the reverse of the cast, or zero when there is no direction. Distance and fraction
// keep their defaults, and sorting such hits first depends on that distance being 0.
RaycastHit2D startInside(Collider2D* c, glm::vec2 origin, glm::vec2 dir) {
    RaycastHit2D h;
    h.collider = c;
    h.rigidbody = c->attachedRigidbody();
    h.point = origin;
    h.normal = -dir;
    return h;
}

}  // namespace

// ---- overlaps --------------------------------------------------------------------------------

namespace {

/// Everything a query shape overlaps, nearest to `center` first.
std::vector<Collider2D*> overlapShape(Physics2D& ph, const b2Shape& shape, const b2Transform& xf,
                                      glm::vec2 center, const Filter& filter,
                                      const std::vector<TilemapCollider2D*>& all) {
    // The bounds of the placed shape choose the candidates; b2TestOverlap then decides for each
    // fixture child.
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    std::vector<Found> found;
    for (auto* c : candidates(ph.impl().world, box, filter)) {
        // A negative value means that no child has overlapped yet. Real distances are 0 or more,
        // so the test after the loops can tell a miss from an overlap at distance 0.
        float best = -1;
        for (b2Fixture* f : c->fixtureList())
            for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
                if (b2TestOverlap(&shape, 0, f->GetShape(), i, xf, f->GetBody()->GetTransform())) {
                    // A centre inside the fixture counts as 0. Otherwise the nearest overlapping
                    // child wins: distances 0.4 and 0.1 give the collider 0.1.
                    float d = f->TestPoint(toB2(center))
                                  ? 0.f
                                  : pointDistance(*f->GetShape(), i, f->GetBody()->GetTransform(), center);
                    best = best < 0 ? d : std::min(best, d);
                }
        if (best >= 0) found.push_back({c, best});
    }
    for (auto* t : terrains(all, filter)) {
        // tilemapOverlaps only ever lowers this value, so it has to start above any real distance.
        float d = 1e30f;
        if (tilemapOverlaps(*t, shape, 0, xf, center, &d)) found.push_back({t, d});
    }
    return ordered(std::move(found));
}

}  // namespace

std::vector<Collider2D*> Physics2D::overlapPointAll(glm::vec2 p, LayerMask mask) {
    // Each of the "All" queries syncs a dirty topology before it reads the world, so the
    // single-result versions get this through them.
    if (impl_->topologyDirty) syncTopology();
    Filter filter{mask, queriesHitTriggers};
    std::vector<Found> found;
    // The small box around the point only gathers candidates; TestPoint gives the exact answer.
    // TestPoint is false for edge and chain shapes, which is why terrain is asked by cell below.
    glm::vec2 e(b2_linearSlop);
    for (auto* c : candidates(impl_->world, boxAround(p - e, p + e), filter))
        for (b2Fixture* f : c->fixtureList())
            if (f->TestPoint(toB2(p))) {
                // One entry per collider is enough, so the remaining fixtures are skipped. The
                // distance is 0 for each entry here, which leaves creation order to decide the
                // result.
                found.push_back({c, 0});
                break;
            }
    for (auto* t : terrains(impl_->terrains, filter))
        if (t->solidAt(p)) found.push_back({t, 0});
    return ordered(std::move(found));
}

Collider2D* Physics2D::overlapPoint(glm::vec2 p, LayerMask mask) {
    auto all = overlapPointAll(p, mask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::overlapCircleAll(glm::vec2 center, float radius, LayerMask mask) {
    if (impl_->topologyDirty) syncTopology();
    b2CircleShape s;
    // A negative radius is treated as 0. The circle's own centre stays at its local origin, and
    // the transform carries it to the query position.
    s.m_radius = std::max(radius, 0.f);
    b2Transform xf(toB2(center), b2Rot(0));
    return overlapShape(*this, s, xf, center, Filter{mask, queriesHitTriggers}, impl_->terrains);
}

Collider2D* Physics2D::overlapCircle(glm::vec2 center, float radius, LayerMask mask) {
    auto all = overlapCircleAll(center, radius, mask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::overlapBoxAll(glm::vec2 center, glm::vec2 size, float angle,
                                                  LayerMask mask) {
    if (impl_->topologyDirty) syncTopology();
    b2PolygonShape s;
    // Negative sizes count by their magnitude, and a flat box is thickened to stay a valid
    // polygon: size (-2, 0) gives half extents (1, b2_linearSlop).
    glm::vec2 h = glm::max(glm::abs(size) * 0.5f, glm::vec2(b2_linearSlop));
    s.SetAsBox(h.x, h.y);
    // Box2D polygons carry a thin skin that counts as overlap; removing it keeps the query box at
    // its stated size.
    s.m_radius = 0;
    b2Transform xf(toB2(center), b2Rot(glm::radians(angle)));
    return overlapShape(*this, s, xf, center, Filter{mask, queriesHitTriggers}, impl_->terrains);
}

Collider2D* Physics2D::overlapBox(glm::vec2 center, glm::vec2 size, float angle, LayerMask mask) {
    auto all = overlapBoxAll(center, size, angle, mask);
    return all.empty() ? nullptr : all.front();
}

// ---- rays ------------------------------------------------------------------------------------------

std::vector<RaycastHit2D> Physics2D::raycastAll(glm::vec2 origin, glm::vec2 direction, float distance,
                                                LayerMask mask) {
    if (impl_->topologyDirty) syncTopology();
    Filter filter{mask, queriesHitTriggers};
    float len = std::min(distance, kMaxCastDistance);
    // Normalising makes distance a length in world units whatever the length of direction. A zero
    // vector stays zero, since normalising it would divide by zero.
    glm::vec2 dir = glm::length(direction) > 0 ? glm::normalize(direction) : glm::vec2(0);
    std::vector<RaycastHit2D> hits;
    auto has = [&](Collider2D* c) {
        return std::any_of(hits.begin(), hits.end(), [c](auto& h) { return h.collider == c; });
    };
    // Box2D does not report a circle or polygon that the ray starts inside, so these hits are
    // gathered by a point query and recorded first.
    if (queriesStartInColliders) {
        for (auto* c : overlapPointAll(origin, mask))
            hits.push_back(startInside(c, origin, dir));
    }
    // Box2D needs a ray of non-zero length. Without one, only the hits at the origin are returned.
    if (len > 0 && dir != glm::vec2(0)) {
        struct Ray : b2RayCastCallback {
            const Filter* filter;
            float len;
            std::vector<RaycastHit2D>* hits;
            std::vector<RaycastHit2D> best;
            // Fixtures arrive in no fixed order. Returning -1 ignores the fixture and 1 carries on
            // with the full ray; returning the fraction would shorten the ray and lose colliders
            // farther along.
            float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
                Collider2D* c = colliderOf(f);
                if (!filter->accepts(c)) return -1;
                for (auto& h : *hits)
                    if (h.collider == c) return 1;  // already hit where the ray starts
                for (auto& h : best)
                    if (h.collider == c) {
                        // Only a collider's nearest fixture is kept. On a ray of length 10,
                        // fractions 0.5 and then 0.3 leave a single hit at distance 3.
                        if (fraction * len < h.distance) {
                            h.point = toGlm(p);
                            h.normal = toGlm(n);
                            h.distance = fraction * len;
                            h.fraction = fraction;
                        }
                        return 1;
                    }
                best.push_back({c, c->attachedRigidbody(), toGlm(p), toGlm(n), fraction * len, fraction});
                return 1;
            }
        } ray;
        ray.filter = &filter;
        ray.len = len;
        ray.hits = &hits;
        impl_->world.RayCast(&ray, toB2(origin), toB2(origin + dir * len));
        for (auto& h : ray.best)
            if (!has(h.collider)) hits.push_back(h);
    }
    return ordered(std::move(hits));
}

RaycastHit2D Physics2D::raycast(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask mask) {
    auto all = raycastAll(origin, direction, distance, mask);
    // With no hit the caller gets a default RaycastHit2D, whose collider is unset.
    return all.empty() ? RaycastHit2D{} : all.front();
}

// ---- shape casts --------------------------------------------------------------------------------

namespace {

// Sweeps a shape along a straight line without turning it, and returns at most one hit per
// collider. Shapes already overlapping at the start are handled apart from those met on the way.
std::vector<RaycastHit2D> castShape(Physics2D& ph, const b2Shape& shape, glm::vec2 origin, float angle,
                                    glm::vec2 direction, float distance, const Filter& filter,
                                    bool startInColliders, const std::vector<TilemapCollider2D*>& all) {
    float len = std::min(distance, Physics2D::kMaxCastDistance);
    glm::vec2 dir = glm::length(direction) > 0 ? glm::normalize(direction) : glm::vec2(0);
    // Without a direction there is no sweep, so only overlaps at the start can be reported.
    if (dir == glm::vec2(0)) len = 0;
    b2Transform xf(toB2(origin), b2Rot(glm::radians(angle)));
    b2AABB start, end;
    shape.ComputeAABB(&start, xf, 0);
    b2Transform xfEnd(toB2(origin + dir * len), xf.q);
    shape.ComputeAABB(&end, xfEnd, 0);
    // Joins the bounds at both ends to cover the whole path: a box of half width 0.5 moved from x
    // = 0 to 10 searches x from -0.5 to 10.5.
    start.Combine(end);

    std::vector<RaycastHit2D> hits;
    auto cast = [&](Collider2D* c, b2Fixture* f, int32 child, RaycastHit2D& best) {
        const b2Transform& fxf = f->GetBody()->GetTransform();
        if (b2TestOverlap(&shape, 0, f->GetShape(), child, xf, fxf)) {
            if (startInColliders) best = startInside(c, origin, dir);
            return;
        }
        if (len <= 0) return;
        b2ShapeCastInput in;
        in.proxyA.Set(f->GetShape(), child);
        in.proxyB.Set(&shape, 0);
        in.transformA = fxf;
        in.transformB = xf;
        in.translationB = toB2(dir * len);
        b2ShapeCastOutput out;
        if (!b2ShapeCast(&out, &in)) return;
        // lambda is the fraction of the translation travelled before contact: 0.25 of a cast of
        // length 8 is a distance of 2.
        float d = out.lambda * len;
        if (best.collider && best.distance <= d) return;
        glm::vec2 n = toGlm(out.normal);
        if (glm::dot(n, dir) > 0) n = -n;  // the surface faces the cast
        best = RaycastHit2D{c, c->attachedRigidbody(), toGlm(out.point), n, d, out.lambda};
    };
    std::vector<Collider2D*> found = candidates(ph.impl().world, start, filter);
    for (auto* t : terrains(all, filter))
        found.push_back(t);
    for (auto* c : found) {
        RaycastHit2D best;
        bool terrain = isTilemap(c);
        // The start is tested against filled cells, because a shape wholly inside the terrain may
        // touch no outline edge. An overlap settles this collider either way: it is reported, or
        // left out when start hits are off.
        if (terrain && tilemapOverlaps(*static_cast<TilemapCollider2D*>(c), shape, 0, xf)) {
            if (startInColliders) hits.push_back(startInside(c, origin, dir));
            continue;
        }
        for (b2Fixture* f : c->fixtureList())
            for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                // An outline can hold a great many edges, so those whose bounds miss the swept box
                // are dropped before the costlier cast.
                if (terrain) {
                    b2AABB edge;
                    f->GetShape()->ComputeAABB(&edge, f->GetBody()->GetTransform(), i);
                    if (!b2TestOverlap(edge, start)) continue;
                }
                cast(c, f, i, best);
                if (best && best.distance == 0 && !terrain) break;
            }
        if (best) hits.push_back(best);
    }
    return ordered(std::move(hits));
}

}  // namespace

std::vector<RaycastHit2D> Physics2D::boxCastAll(glm::vec2 origin, glm::vec2 size, float angle,
                                                glm::vec2 direction, float distance, LayerMask mask) {
    if (impl_->topologyDirty) syncTopology();
    b2PolygonShape s;
    glm::vec2 h = glm::max(glm::abs(size) * 0.5f, glm::vec2(b2_linearSlop));
    s.SetAsBox(h.x, h.y);
    s.m_radius = 0;
    return castShape(*this, s, origin, angle, direction, distance, Filter{mask, queriesHitTriggers},
                     queriesStartInColliders, impl_->terrains);
}

RaycastHit2D Physics2D::boxCast(glm::vec2 origin, glm::vec2 size, float angle, glm::vec2 direction,
                                float distance, LayerMask mask) {
    auto all = boxCastAll(origin, size, angle, direction, distance, mask);
    return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> Physics2D::circleCastAll(glm::vec2 origin, float radius, glm::vec2 direction,
                                                   float distance, LayerMask mask) {
    if (impl_->topologyDirty) syncTopology();
    b2CircleShape s;
    // The radius gets a small minimum, so a cast with radius 0 still sweeps a thin circle.
    s.m_radius = std::max(radius, b2_linearSlop);
    return castShape(*this, s, origin, 0, direction, distance, Filter{mask, queriesHitTriggers},
                     queriesStartInColliders, impl_->terrains);
}

RaycastHit2D Physics2D::circleCast(glm::vec2 origin, float radius, glm::vec2 direction, float distance,
                                   LayerMask mask) {
    auto all = circleCastAll(origin, radius, direction, distance, mask);
    return all.empty() ? RaycastHit2D{} : all.front();
}

}  // namespace eng
