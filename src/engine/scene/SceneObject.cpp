/*
 * Implements the scene tree's node: it works out which objects are active, runs the component
 * callbacks that follow, moves subtrees between owners and caches world matrices. A change of
 * activity first settles the flags of the whole subtree and only then calls component code, which
 * may change the tree again. Transform setters store local values and mark the subtree dirty;
 * worldMatrix rebuilds on demand through the parents.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace eng {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children and components go first, deepest first; the world has already run their
    // disable and destroy steps.
    children_.clear();
    components_.clear();
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root has no parent to ask: it counts as under an active one only in the live scene, so a
    // prototype stays inactive.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : inWorld_;
    propagateActive(parentActive);
}

void SceneObject::collectActivation(bool parentActive, std::vector<SceneObject*>& changed) {
    bool now = parentActive && activeSelf_ && !destroyPending_;
    // An unchanged flag ends the descent, since the children's result depends on it and on their
    // own state.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    changed.push_back(this);
    for (auto& ch : children_)
        ch->collectActivation(now, changed);
}

void SceneObject::propagateActive(bool parentActive) {
    std::vector<SceneObject*> changed;
    collectActivation(parentActive, changed);
    if (changed.empty()) return;
    // All changed objects flip the same way, so the first one tells the direction.
    bool nowActive = changed.front()->activeInHierarchy_;
    if (nowActive) {
        // Every creation step of the subtree before any enable step.
        for (SceneObject* o : changed) {
            // Walked by index because onCreate may attach components and reallocate the vector.
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if (!c->created_ && o->activeInHierarchy_) {
                    c->created_ = true;
                    c->onCreate();
                }
            }
        }
        for (SceneObject* o : changed)
            if (o->activeInHierarchy_) o->applyActiveState(true);
    } else {
        for (SceneObject* o : changed)
            o->applyActiveState(false);
    }
}

void SceneObject::applyActiveState(bool nowActive) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->enabled_) continue;
        // Read afresh for each component: an earlier onEnable may have deactivated the object or
        // already made this one live.
        if (nowActive && activeInHierarchy_ && !c->live_) {
            world_->componentLive(*c, true);
            c->onEnable();
        } else if (!nowActive && c->live_) {
            world_->componentLive(*c, false);
            // Routines end with the live state, but delayed calls stay queued here.
            world_->stopRoutinesOf(*c);
            c->onDisable();
        }
    }
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->isDescendantOf(this))) return;  // no cycles
    // Taken while the old parent is still linked, since the chain gives another matrix afterwards.
    glm::mat4 worldM = worldMatrix();
    // detach picks the list to search from parent_ and inWorld_, so both must still hold their old
    // values.
    std::unique_ptr<SceneObject> self = world_->detach(this);
    if (!self) return;
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(self));
        inWorld_ = parent->inWorld_;
    } else {
        world_->roots_.push_back(std::move(self));
        inWorld_ = true;
    }
    if (keepWorld) {
        // Solves parent * local = world: under an unrotated, unscaled parent at x 10, an object at
        // world x 12 gets local x 2.
        glm::mat4 local = parent ? glm::inverse(parent->worldMatrix()) * worldM : worldM;
        // The game mirrors by scale.x: a mirrored matrix is taken apart as a mirror on x and
        // a proper rotation. Left to itself the decomposition would hide the mirror in a half
        // turn about another axis, and the next change of scale.x (a hero turning round)
        // would leave the object upside down.
        const bool mirrored = glm::determinant(local) < 0;
        // With a scale of (-2, 1, 1) the extra mirror gives (2, 1, 1), which decomposes cleanly;
        // negating scale.x below then restores -2.
        if (mirrored) local = local * glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1));
        glm::vec3 scale, translation, skew;
        glm::vec4 persp;
        glm::quat rot;
        // When the matrix cannot be taken apart, as with a zero scale, the old local values stay.
        if (glm::decompose(local, scale, rot, translation, skew, persp)) {
            if (mirrored) scale.x = -scale.x;
            localPos_ = translation;
            localRot_ = rot;
            localScale_ = scale;
        }
    }
    markDirty();
    // Comes last so that the callbacks see the new parent and pose.
    propagateActive(parent ? parent->activeInHierarchy_ : inWorld_);
}

size_t SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void SceneObject::setSiblingIndex(size_t index) {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    size_t cur = siblingIndex();
    if (cur >= list.size()) return;
    index = std::min(index, list.size() - 1);
    auto self = std::move(list[cur]);
    list.erase(list.begin() + long(cur));
    // The index applies to the list after the removal: in A B C, moving A to 1 gives B A C.
    list.insert(list.begin() + long(index), std::move(self));
}

// Descends one name at a time and takes the first child that matches, without going back to try a
// later one of the same name. An empty path gives the object itself.
SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name_ == part) {
                next = ch.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

SceneObject* SceneObject::findDeep(std::string_view name) const {
    for (auto& ch : children_) {
        if (ch->name_ == name) return ch.get();
        if (auto p = ch->findDeep(name)) return p;
    }
    return nullptr;
}

bool SceneObject::isDescendantOf(const SceneObject* other) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == other) return true;
    return false;
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Component* SceneObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    // On an inactive object no callback runs yet; propagateActive makes up for it later.
    if (activeInHierarchy_) {
        // Set before the call, so that an activation from inside onCreate does not run it a second
        // time.
        raw->created_ = true;
        raw->onCreate();
        // onCreate may have changed any of these. If it switched the object off and on again, the
        // component is already live and must not be enabled twice.
        if (raw->enabled_ && activeInHierarchy_ && !raw->live_ && raw->owner_ == this) {
            world_->componentLive(*raw, true);
            raw->onEnable();
        }
    }
    return raw;
}

void SceneObject::markDirty() {
    ++version_;  // only the object's own transform counts, as documented
    markWorldDirty();
}

void SceneObject::markWorldDirty() {
    // A clean descendant cleans its ancestors first, so a dirty object has only dirty
    // descendants: no need to walk them again.
    if (dirty_) return;
    dirty_ = true;
    for (auto& ch : children_)
        ch->markWorldDirty();
}

void SceneObject::setLocalPosition(const glm::vec3& p) {
    localPos_ = p;
    markDirty();
}
void SceneObject::setLocalRotation(const glm::quat& q) {
    localRot_ = q;
    markDirty();
}
void SceneObject::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    markDirty();
}
// Derived from the quaternion, so the angles may differ from those set while meaning the same
// rotation.
glm::vec3 SceneObject::localEuler() const {
    return glm::degrees(glm::eulerAngles(localRot_));
}
void SceneObject::setLocalEuler(const glm::vec3& d) {
    setLocalRotation(glm::quat(glm::radians(d)));
}

const glm::mat4& SceneObject::worldMatrix() const {
    if (dirty_) {
        // Scale applies first, then rotation, then translation: with no rotation, scale 2 and
        // position x 5, the local point x 1 lands at 7.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPos_) * glm::mat4_cast(localRot_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        world_m_ = parent_ ? parent_->worldMatrix() * local : local;
        dirty_ = false;
    }
    return world_m_;
}

void SceneObject::setPosition(const glm::vec3& p) {
    setLocalPosition(parent_ ? glm::vec3(glm::inverse(parent_->worldMatrix()) * glm::vec4(p, 1)) : p);
}

// Multiplies the rotations of the chain instead of decomposing the matrix, so scales and mirrors
// do not affect it.
glm::quat SceneObject::rotation() const {
    return parent_ ? parent_->rotation() * localRot_ : localRot_;
}
void SceneObject::setRotation(const glm::quat& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
glm::vec3 SceneObject::euler() const {
    return glm::degrees(glm::eulerAngles(rotation()));
}
void SceneObject::setEuler(const glm::vec3& d) {
    setRotation(glm::quat(glm::radians(d)));
}

glm::vec3 SceneObject::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 SceneObject::toLocal(const glm::vec3& w) const {
    return glm::vec3(glm::inverse(worldMatrix()) * glm::vec4(w, 1));
}

}  // namespace eng
