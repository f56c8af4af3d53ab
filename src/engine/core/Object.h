#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace eng {

/// Anything that a Ref can point at: scene objects and components. Each object owns a
/// slot in one process-wide table; the slot's generation changes when the object dies,
/// so that stale references read as empty instead of dangling.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return gen_; }

    /// Looks up a live object by slot and generation; null when it has died.
    static Object* lookup(uint32_t slot, uint32_t gen);
    /// Number of live objects in the table (for leak checks).
    static size_t liveCount();

private:
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
};

[[noreturn]] void fatalEmptyRef(const char* type);

/// A reference that survives its target: it reads as empty once the target is destroyed.
/// Anything kept across frames is held this way.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) {
            // Through Object: a type may have a member of its own named slot (Skeleton).
            slot_ = static_cast<const Object*>(p)->slot();
            gen_ = static_cast<const Object*>(p)->generation();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const {
        if (gen_ == 0) return nullptr;
        Object* o = Object::lookup(slot_, gen_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const {
        T* p = get();
        if (!p) fatalEmptyRef(typeid(T).name());
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    void reset() { slot_ = gen_ = 0; }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    /// Raw identity, for tables keyed by object.
    uint64_t key() const { return (uint64_t(gen_) << 32) | slot_; }

private:
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
};

}  // namespace eng
