#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;

namespace eng {

class Physics2D;
class Rigidbody2D;
class ShapeSink;

/// An axis-aligned box in world units.
struct Bounds2D {
    glm::vec2 min{0}, max{0};
    glm::vec2 center() const { return (min + max) * 0.5f; }
    glm::vec2 size() const { return max - min; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
    bool intersects(const Bounds2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

/// A 2D shape on an object. It is part of the nearest Rigidbody2D on itself or a parent;
/// without one it is a static body of its own that follows its transform.
///
/// Shapes use the object's world x/y, its rotation about z and its scale; they mirror when
/// the object's x axis points left (a negative x scale, or a turn of more than 90 degrees
/// about the vertical axis). A trigger has no solid response and reports overlaps instead.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger() const { return trigger_; }
    /// Whether this is a TilemapCollider2D (see asTerrain).
    bool isTerrain() const { return terrain_; }
    void setTrigger(bool t);
    glm::vec2 offset() const { return offset_; }
    void setOffset(glm::vec2 o);
    float friction() const { return friction_; }
    void setFriction(float f);
    float bounciness() const { return bounciness_; }
    void setBounciness(float b);

    /// The world box around the shape (empty at the object's place when not simulated).
    Bounds2D bounds() const;
    /// The body this shape belongs to, or null when it is a static shape of its own.
    Rigidbody2D* attachedRigidbody() const { return rb_; }
    /// Present in the simulation (active, enabled and built).
    bool inSimulation() const { return !fixtures_.empty(); }
    /// Creation order: ties in query results are broken by it.
    uint64_t order() const { return order_; }

    /// The Box2D fixtures, for the physics service.
    const std::vector<b2Fixture*>& fixtureList() const { return fixtures_; }

    /// Rebuilds the shape at the next physics step or query (after changing its data).
    void rebuild();

    void describe(Fields& f) override;

protected:
    /// Emits the shape in the collider's own coordinates; the sink maps it to the body.
    virtual void buildShapes(ShapeSink& sink) const = 0;
    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics2D;
    friend class TilemapCollider2D;
    bool terrain_ = false;  ///< a TilemapCollider2D: queries tell terrain apart often, and a cast is slow
    bool trigger_ = false;
    glm::vec2 offset_{0};
    float friction_ = 0.4f;
    float bounciness_ = 0;

    uint64_t order_;
    Physics2D* physics_ = nullptr;
    Rigidbody2D* rb_ = nullptr;
    b2Body* body_ = nullptr;  ///< the body holding the fixtures (the rigidbody's or our own)
    bool ownBody_ = false;
    std::vector<b2Fixture*> fixtures_;
    bool dirty_ = true;
    float frame_[6] = {0, 0, 0, 0, 0, 0};  ///< the placement in the body it was built for
    int layer_ = 0;
};

/// A box of `size` centred on the offset.
class BoxCollider2D final : public Collider2D {
public:
    glm::vec2 size() const { return size_; }
    void setSize(glm::vec2 s);
    void describe(Fields& f) override;

protected:
    void buildShapes(ShapeSink& sink) const override;

private:
    glm::vec2 size_{1};
};

class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float r);
    void describe(Fields& f) override;

protected:
    void buildShapes(ShapeSink& sink) const override;

private:
    float radius_ = 0.5f;
};

/// A box with rounded ends: the round ends are along y when vertical, along x otherwise.
class CapsuleCollider2D final : public Collider2D {
public:
    glm::vec2 size() const { return size_; }
    void setSize(glm::vec2 s);
    bool vertical() const { return vertical_; }
    void setVertical(bool v);
    void describe(Fields& f) override;

protected:
    void buildShapes(ShapeSink& sink) const override;

private:
    glm::vec2 size_{0.5f, 1};
    bool vertical_ = true;
};

/// A collider shaped by a list of points in the object's space.
class PointsCollider2D : public Collider2D {
public:
    const std::vector<glm::vec2>& points() const { return points_; }
    void setPoints(std::vector<glm::vec2> p);
    void describe(Fields& f) override;

protected:
    explicit PointsCollider2D(std::vector<glm::vec2> points) : points_(std::move(points)) {}
    std::vector<glm::vec2> points_;
};

/// A closed outline of at least three points (concave ones are split into triangles).
class PolygonCollider2D final : public PointsCollider2D {
public:
    PolygonCollider2D() : PointsCollider2D({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {}

protected:
    void buildShapes(ShapeSink& sink) const override;
};

/// An open line through its points, solid from both sides.
class EdgeCollider2D final : public PointsCollider2D {
public:
    EdgeCollider2D() : PointsCollider2D({{-0.5f, 0}, {0.5f, 0}}) {}

protected:
    void buildShapes(ShapeSink& sink) const override;
};

}  // namespace eng
