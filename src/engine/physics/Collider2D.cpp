/*
 * Turns collider components into Box2D fixtures and flattens an object's 3D placement into a 2D
 * pose. A collider's buildShapes emits shapes in its own coordinates into a ShapeSink, which maps
 * them through a ShapeFrame into body space and creates the fixtures. Setters that change the
 * shape only mark it dirty, and Physics2D rebuilds it at its next sync; friction and bounciness go
 * straight to the live fixtures. The frame a shape was built with is kept as six floats, so that
 * the service can tell a real change of placement from rounding.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/Fields.h"

namespace eng {
namespace {
// A plain counter without locking, so colliders have to be constructed on one thread for their
// orders to stay distinct.
uint64_t g_nextOrder = 1;
// Outlines with less area than this (in square units) yield no shape, because Box2D cannot build a
// polygon from collapsed points.
constexpr float kMinArea = 1e-6f;

// Positive when b lies counter-clockwise from a: (1,0) and (0,1) give 1. The winding and convexity
// tests below rest on this sign.
float cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Shoelace sum, positive for counter-clockwise outlines. The square (0,0), (1,0), (1,1), (0,1)
// sums to 0 + 1 + 1 + 0 = 2, so its area is 1. An empty list gives 0.
float signedArea(const std::vector<glm::vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i)
        a += cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}
}  // namespace

// ---- placement ----------------------------------------------------------------------

Pose2D poseOf(const SceneObject& obj) {
    // The matrix columns are the object's world axes and, in m[3], its position; only their x and
    // y count here.
    const glm::mat4& m = obj.worldMatrix();
    Pose2D p;
    p.pos = {m[3].x, m[3].y};
    glm::vec2 up{m[1].x, m[1].y};
    // The angle comes from the y axis, since a flipped x axis must show up as a mirror and not as
    // a half turn. An up of (-1,0) gives atan2(1,0), 90 degrees. When y points along the view
    // there is no direction to read, and the default angle stays.
    if (glm::dot(up, up) > 1e-12f) p.angle = std::atan2(-up.x, up.y);
    glm::vec2 x{m[0].x, m[0].y};
    // Compares the real x axis with the one the angle predicts. With x scale -1 the angle is 0 and
    // the axis is (-1,0) against (1,0), so the dot product is negative and the pose is mirrored.
    p.mirror = glm::dot(x, glm::vec2(std::cos(p.angle), std::sin(p.angle))) < 0;
    glm::vec3 s = obj.lossyScale();
    p.scale = {std::abs(s.x), std::abs(s.y)};
    return p;
}

// Expresses a collider's pose in its body's axes. For a body at (1,0) turned 90 degrees and a
// collider at (1,2), the world offset (0,2) becomes (2,0). The offset stays in world units and the
// collider's own world scale is used, because a Box2D body has no scale.
ShapeFrame ShapeFrame::between(const Pose2D& c, const Pose2D& body) {
    ShapeFrame f;
    Pose2D inv;
    inv.angle = -body.angle;
    f.rel.pos = inv.rotate(c.pos - body.pos);
    f.rel.angle = wrapAngle(c.angle - body.angle);
    f.rel.mirror = c.mirror;
    f.rel.scale = c.scale;
    return f;
}

// The order of the six values has to match the one same() reads.
void ShapeFrame::store(float out[6]) const {
    out[0] = rel.pos.x;
    out[1] = rel.pos.y;
    out[2] = rel.angle;
    out[3] = rel.mirror ? 1.f : 0.f;
    out[4] = rel.scale.x;
    out[5] = rel.scale.y;
}

// The angle difference is wrapped, so angles just either side of 180 degrees count as equal.
bool ShapeFrame::same(const float s[6]) const {
    constexpr float eps = 1e-5f;
    return std::abs(s[0] - rel.pos.x) < eps && std::abs(s[1] - rel.pos.y) < eps &&
           std::abs(wrapAngle(s[2] - rel.angle)) < eps && (s[3] != 0) == rel.mirror &&
           std::abs(s[4] - rel.scale.x) < eps && std::abs(s[5] - rel.scale.y) < eps;
}

// ---- shapes into fixtures -----------------------------------------------------------------

b2Fixture* ShapeSink::add(const b2Shape& shape) {
    // Works on a copy, so def_ never keeps a pointer to the caller's shape. Box2D clones the shape
    // in CreateFixture, which is why callers can pass one from the stack.
    b2FixtureDef def = def_;
    def.shape = &shape;
    b2Fixture* f = body_->CreateFixture(&def);
    out_.push_back(f);
    return f;
}

// The absolute size makes a negative width or height harmless to the corner order.
void ShapeSink::box(glm::vec2 c, glm::vec2 size) {
    glm::vec2 h = glm::abs(size) * 0.5f;
    convex({c + glm::vec2(-h.x, -h.y), c + glm::vec2(h.x, -h.y), c + glm::vec2(h.x, h.y),
            c + glm::vec2(-h.x, h.y)});
}

void ShapeSink::convex(const std::vector<glm::vec2>& points) {
    // Box2D polygons hold between three and b2_maxPolygonVertices points; other counts are dropped
    // without a fixture.
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices) return;
    std::vector<glm::vec2> mapped;
    for (auto p : points)
        mapped.push_back(frame_.rel.map(p));
    // Measured after mapping, so a scale near zero on one axis also drops the piece.
    if (std::abs(signedArea(mapped)) < kMinArea) return;
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < mapped.size(); ++i)
        v[i] = toB2(mapped[i]);
    b2PolygonShape s;
    // Set computes the hull itself, so a mirrored, clockwise outline needs no reversal here.
    s.Set(v, int32(mapped.size()));
    add(s);
}

void ShapeSink::circle(glm::vec2 c, float r) {
    // A Box2D circle cannot become an ellipse, so the larger scale wins: radius 0.5 at scale (2,1)
    // becomes 1.
    float scaled = r * std::max(frame_.rel.scale.x, frame_.rel.scale.y);
    if (scaled <= 0) return;
    b2CircleShape s;
    s.m_p = toB2(frame_.rel.map(c));
    s.m_radius = scaled;
    add(s);
}

void ShapeSink::edge(glm::vec2 a, glm::vec2 b) {
    glm::vec2 ma = frame_.rel.map(a), mb = frame_.rel.map(b);
    // Segments no longer than Box2D's length tolerance are left out.
    if (glm::distance(ma, mb) <= b2_linearSlop) return;
    b2EdgeShape s;
    s.SetTwoSided(toB2(ma), toB2(mb));
    add(s);
}

void ShapeSink::loop(const std::vector<glm::vec2>& points) {
    std::vector<b2Vec2> v;
    for (auto p : points) {
        b2Vec2 m = toB2(frame_.rel.map(p));
        // CreateLoop asserts on neighbours this close together, so near duplicates are skipped
        // after mapping, when the scale has had its effect.
        if (!v.empty() && b2DistanceSquared(v.back(), m) <= b2_linearSlop * b2_linearSlop) continue;
        v.push_back(m);
    }
    // The loop joins the last point to the first, so that pair needs the same check.
    while (v.size() > 1 && b2DistanceSquared(v.front(), v.back()) <= b2_linearSlop * b2_linearSlop)
        v.pop_back();
    if (v.size() < 3) return;
    // A mirror turns the winding around; the solid side must stay on the left.
    if (frame_.rel.mirror) std::reverse(v.begin(), v.end());
    b2ChainShape s;
    s.CreateLoop(v.data(), int32(v.size()));
    add(s);
}

// Splits a closed outline into counter-clockwise convex pieces small enough for ShapeSink::convex.
// Repeated points are removed first; fewer than three remaining points or a negligible area gives
// an empty result.
std::vector<std::vector<glm::vec2>> convexPieces(std::vector<glm::vec2> p) {
    std::vector<glm::vec2> clean;
    for (auto q : p)
        if (clean.empty() || glm::distance(clean.back(), q) > b2_linearSlop) clean.push_back(q);
    while (clean.size() > 1 && glm::distance(clean.front(), clean.back()) <= b2_linearSlop)
        clean.pop_back();
    p = std::move(clean);
    if (p.size() < 3 || std::abs(signedArea(p)) < kMinArea) return {};
    // The tests below read a positive cross product as a convex corner, which holds only for
    // counter-clockwise order.
    if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
    size_t n = p.size();
    bool convex = true;
    // Straight corners pass too, thanks to the small negative tolerance.
    for (size_t i = 0; i < n && convex; ++i)
        convex = cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]) >= -1e-7f;
    std::vector<std::vector<glm::vec2>> out;
    if (convex) {
        // A fan of pieces of at most eight points, sharing the first point.
        for (size_t i = 1; i + 1 < n;) {
            std::vector<glm::vec2> piece{p[0]};
            // The next piece starts at the point where this one ends, so no gap is left. Ten
            // points give p0 with p1 to p7, then p0 with p7 to p9.
            size_t end = std::min(n - 1, i + b2_maxPolygonVertices - 2);
            for (size_t k = i; k <= end; ++k)
                piece.push_back(p[k]);
            out.push_back(std::move(piece));
            i = end;
        }
        return out;
    }
    // Ear clipping for concave outlines.
    std::vector<glm::vec2> rest = p;
    // Strict comparisons: a point lying exactly on the triangle's edge does not block an ear.
    auto inside = [](glm::vec2 q, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return cross(b - a, q - a) > 0 && cross(c - b, q - b) > 0 && cross(a - c, q - c) > 0;
    };
    while (rest.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < rest.size(); ++i) {
            size_t ia = (i + rest.size() - 1) % rest.size(), ic = (i + 1) % rest.size();
            glm::vec2 a = rest[ia], b = rest[i], c = rest[ic];
            // A reflex or straight corner cannot be an ear.
            if (cross(b - a, c - b) <= 1e-7f) continue;
            bool ear = true;
            for (size_t k = 0; k < rest.size() && ear; ++k)
                if (k != ia && k != i && k != ic && inside(rest[k], a, b, c)) ear = false;
            if (!ear) continue;
            out.push_back({a, b, c});
            // Erasing shifts the indices, so the search restarts from the shortened outline.
            rest.erase(rest.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was clipped
    }
    if (rest.size() == 3 && std::abs(signedArea(rest)) >= kMinArea) out.push_back(rest);
    return out;
}

// ---- the collider component ----------------------------------------------------------------

Collider2D::Collider2D() : order_(g_nextOrder++) {}

// removeCollider and the service's destructor both clear physics_, so a collider already removed,
// or one that outlived its service, skips this.
Collider2D::~Collider2D() {
    if (physics_) physics_->removeCollider(*this);
}

void Collider2D::onEnable() {
    physics_ = Physics2D::of(world());
    if (physics_) physics_->addCollider(*this);
}

void Collider2D::onDisable() {
    if (physics_) physics_->removeCollider(*this);
}

// Only sets flags, so several setters in a row cost a single rebuild.
void Collider2D::rebuild() {
    dirty_ = true;
    if (physics_) physics_->impl().topologyDirty = true;
}

void Collider2D::setTrigger(bool t) {
    // An unchanged value returns early, sparing the fixtures from being destroyed and made again.
    if (t == trigger_) return;
    trigger_ = t;
    rebuild();
}
void Collider2D::setOffset(glm::vec2 o) {
    offset_ = o;
    rebuild();
}
// Box2D keeps the mixed friction of contacts that already exist; PreSolve resets it for floor
// contacts, so those pick up the new value.
void Collider2D::setFriction(float f) {
    friction_ = f;
    for (b2Fixture* x : fixtures_)
        x->SetFriction(f);
}
// Contacts that already exist keep their old restitution; new ones use this value.
void Collider2D::setBounciness(float b) {
    bounciness_ = b;
    for (b2Fixture* x : fixtures_)
        x->SetRestitution(b);
}

Bounds2D Collider2D::bounds() const {
    // A collider without an owner reports an empty box at the origin.
    if (fixtures_.empty()) {
        glm::vec2 p = owner() ? poseOf(object()).pos : glm::vec2(0);
        return {p, p};
    }
    b2AABB box;
    box.lowerBound.SetZero();
    box.upperBound.SetZero();
    bool first = true;
    for (b2Fixture* f : fixtures_) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        // A chain has one child per segment, and each has its own box.
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB a;
            f->GetShape()->ComputeAABB(&a, xf, i);
            // The first box replaces the zeroed one; combining with it would stretch the bounds to
            // the origin.
            if (first)
                box = a;
            else
                box.Combine(a);
            first = false;
        }
    }
    // Polygons carry a thin skin that is not part of the authored shape.
    glm::vec2 skin(fixtures_.front()->GetType() == b2Shape::e_polygon ? b2_polygonRadius : 0.f);
    return {toGlm(box.lowerBound) + skin, toGlm(box.upperBound) - skin};
}

void Collider2D::describe(Fields& f) {
    f("isTrigger", trigger_);
    f("offset", offset_);
    f("friction", friction_);
    f("bounciness", bounciness_);
}

void BoxCollider2D::setSize(glm::vec2 s) {
    size_ = s;
    rebuild();
}
void BoxCollider2D::describe(Fields& f) {
    Collider2D::describe(f);
    f("size", size_);
}
void BoxCollider2D::buildShapes(ShapeSink& sink) const {
    sink.box(offset(), size_);
}

// A radius of zero or less is stored, but the sink then makes no fixture.
void CircleCollider2D::setRadius(float r) {
    radius_ = r;
    rebuild();
}
void CircleCollider2D::describe(Fields& f) {
    Collider2D::describe(f);
    f("radius", radius_);
}
void CircleCollider2D::buildShapes(ShapeSink& sink) const {
    sink.circle(offset(), radius_);
}

void CapsuleCollider2D::setSize(glm::vec2 s) {
    size_ = s;
    rebuild();
}
void CapsuleCollider2D::setVertical(bool v) {
    vertical_ = v;
    rebuild();
}
void CapsuleCollider2D::describe(Fields& f) {
    Collider2D::describe(f);
    f("size", size_);
    f("vertical", vertical_);
}
// Two circles and a box between them. A vertical size of (1,3) gives r = 0.5 and half = 1: circles
// at y +1 and -1 and a 1 by 2 box, 3 high in total.
void CapsuleCollider2D::buildShapes(ShapeSink& sink) const {
    glm::vec2 s = glm::abs(size_);
    float along = vertical_ ? s.y : s.x, across = vertical_ ? s.x : s.y;
    float r = across * 0.5f;
    // With no length left between the ends, half would be zero or negative, so one circle stands
    // in.
    if (along <= across) {
        sink.circle(offset(), r);
        return;
    }
    float half = along * 0.5f - r;
    glm::vec2 axis = vertical_ ? glm::vec2(0, 1) : glm::vec2(1, 0);
    sink.circle(offset() + axis * half, r);
    sink.circle(offset() - axis * half, r);
    sink.box(offset(), vertical_ ? glm::vec2(across, 2 * half) : glm::vec2(2 * half, across));
}

void PointsCollider2D::setPoints(std::vector<glm::vec2> p) {
    points_ = std::move(p);
    rebuild();
}
void PointsCollider2D::describe(Fields& f) {
    Collider2D::describe(f);
    f("points", points_);
}
void PolygonCollider2D::buildShapes(ShapeSink& sink) const {
    std::vector<glm::vec2> pts;
    for (auto p : points_)
        pts.push_back(p + offset());
    for (auto& piece : convexPieces(std::move(pts)))
        sink.convex(piece);
}

void EdgeCollider2D::buildShapes(ShapeSink& sink) const {
    // Written as i + 1 < size so that an empty list does not wrap around; n points give n - 1
    // segments.
    for (size_t i = 0; i + 1 < points_.size(); ++i)
        sink.edge(points_[i] + offset(), points_[i + 1] + offset());
}

}  // namespace eng
