#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class Component;
class World;

/// A node of the scene: a name, layer, tag, active flag, 3D transform, children and
/// components. Objects are owned by their parent, or by the world when at the root.
class SceneObject final : public Object {
public:
    explicit SceneObject(World& world, std::string name = {});
    ~SceneObject() override;

    World& world() const { return *world_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }  ///< 0..31
    void setLayer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view t) const { return tag_ == t; }

    // Activation. Activating runs onCreate (once) and onEnable inside the call.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    /// Moves this object under a new parent (null: the scene root), keeping its world
    /// placement when asked.
    void setParent(SceneObject* parent, bool keepWorld = true);
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    SceneObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    size_t siblingIndex() const;
    void setSiblingIndex(size_t index);
    /// Finds a descendant by a path of names separated by '/', active or not.
    SceneObject* find(std::string_view path) const;
    /// Finds a descendant of any depth with this name, depth first.
    SceneObject* findDeep(std::string_view name) const;
    bool isDescendantOf(const SceneObject* other) const;
    /// The path from the root, for messages.
    std::string path() const;

    // Components.
    template <class T, class... Args>
    T* add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    Component* attach(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    void getAll(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
    }
    /// This object and its descendants, depth first; inactive ones only when asked.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto p = get<T>()) return p;
        for (auto& ch : children_)
            if (auto p = ch->getInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    void getAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        getAll(out);
        for (auto& ch : children_)
            ch->getAllInChildren(out, includeInactive);
    }
    template <class T>
    T* getInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto p = o->get<T>()) return p;
        return nullptr;
    }

    // Transform. Rotation is a quaternion; euler angles are degrees (x, y, z).
    const glm::vec3& localPosition() const { return localPos_; }
    const glm::quat& localRotation() const { return localRot_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& q);
    void setLocalScale(const glm::vec3& s);
    glm::vec3 localEuler() const;
    void setLocalEuler(const glm::vec3& degrees);

    const glm::mat4& worldMatrix() const;
    glm::vec3 position() const { return glm::vec3(worldMatrix()[3]); }
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);
    glm::vec3 euler() const;
    void setEuler(const glm::vec3& degrees);
    /// World scale along each axis, signed by the local scales of the chain (no shear).
    glm::vec3 lossyScale() const;
    glm::vec3 right() const { return glm::normalize(glm::vec3(worldMatrix()[0])); }
    glm::vec3 up() const { return glm::normalize(glm::vec3(worldMatrix()[1])); }
    glm::vec3 forward() const { return glm::normalize(glm::vec3(worldMatrix()[2])); }
    glm::vec3 toWorld(const glm::vec3& local) const { return glm::vec3(worldMatrix() * glm::vec4(local, 1)); }
    glm::vec3 toLocal(const glm::vec3& world) const;
    void translate(const glm::vec3& d) { setPosition(position() + d); }

    /// Increases whenever this object's own transform is set. A parent's move does not
    /// count; compare world poses to see those.
    uint64_t transformVersion() const { return version_; }

    /// Marks the object for destruction at the end of the frame.
    bool destroyPending() const { return destroyPending_; }

private:
    friend class World;
    friend class Component;
    void markDirty();
    void markWorldDirty();
    void propagateActive(bool parentActive);
    void collectActivation(bool parentActive, std::vector<SceneObject*>& changed);
    void applyActiveState(bool nowActive);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool inWorld_ = false;  ///< part of the live scene (not a template prototype)
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    glm::vec3 localPos_{0.0f};
    glm::quat localRot_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_m_{1.0f};
    mutable bool dirty_ = true;
    uint64_t version_ = 1;
};

}  // namespace eng
