#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace plat {

class JavaInstance;
class JavaProxy;
class JavaObject;

/// A Java failure: an unknown class, method or field, a result of the wrong type, or
/// an exception the Java side threw. Every Java call may throw it; callers that must
/// survive a failing plug-in catch it where they make the call.
class JavaException : public std::runtime_error {
public:
    JavaException(std::string javaClass, const std::string& message)
        : std::runtime_error(javaClass + ": " + message), javaClass_(std::move(javaClass)) {}
    /// The Java exception's class, e.g. "java.lang.NoSuchMethodError".
    const std::string& javaClass() const { return javaClass_; }

private:
    std::string javaClass_;
};

/// One value crossing into or out of Java: null, boolean, int, long, float, double,
/// String, an object, or a proxy (a C++ listener the Java side can call).
class JavaValue {
public:
    enum class Type : uint8_t { Null, Bool, Int, Long, Float, Double, String, Object, Proxy };

    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    JavaValue(bool v) : v_(v) {}
    JavaValue(int v) : v_(int32_t(v)) {}
    JavaValue(int64_t v) : v_(v) {}
    JavaValue(float v) : v_(v) {}
    JavaValue(double v) : v_(v) {}
    JavaValue(std::string v) : v_(std::move(v)) {}
    JavaValue(const char* v) : v_(std::string(v)) {}
    JavaValue(std::string_view v) : v_(std::string(v)) {}
    JavaValue(const JavaObject& o);
    template <class P>
    requires std::is_base_of_v<JavaProxy, P> JavaValue(std::shared_ptr<P> p)
        : v_(std::shared_ptr<JavaProxy>(std::move(p))) {}

    Type type() const { return Type(v_.index()); }
    bool isNull() const { return type() == Type::Null; }
    /// The Java type's name for messages ("int", "String").
    static const char* typeName(Type t);

    // Readers convert as Java would widen (int to long, float to double) and throw a
    // JavaException for anything else. A null String reads as "", a null object as an
    // empty JavaObject.
    bool asBool() const;
    int asInt() const;
    int64_t asLong() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    JavaObject asObject() const;
    std::shared_ptr<JavaProxy> asProxy() const;

    template <class R>
    R as() const;

private:
    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                 std::shared_ptr<JavaInstance>, std::shared_ptr<JavaProxy>>
        v_;
    [[noreturn]] void mismatch(const char* wanted) const;
};

using JavaArgs = std::vector<JavaValue>;

/// An object living on the Java side. The desktop's plug-ins derive from it and answer
/// by method name; a phone backend would wrap a reference to a real Java object.
class JavaInstance {
public:
    explicit JavaInstance(std::string className) : className_(std::move(className)) {}
    virtual ~JavaInstance() = default;
    const std::string& className() const { return className_; }

    /// An instance method by name. The default answers NoSuchMethodError.
    virtual JavaValue call(std::string_view method, const JavaArgs& args);
    /// An instance field by name. The default answers NoSuchFieldError.
    virtual JavaValue get(std::string_view field);

protected:
    [[noreturn]] void noSuchMethod(std::string_view method) const;

private:
    std::string className_;
};

/// A Java object made by class name; copies share the object. An empty JavaObject is
/// Java's null.
class JavaObject {
public:
    JavaObject() = default;
    /// Constructs `className` with the arguments; throws JavaException when there is
    /// no such class.
    template <class... A>
    explicit JavaObject(std::string_view className, A&&... args)
        : JavaObject(construct(className, JavaArgs{JavaValue(std::forward<A>(args))...})) {}
    explicit JavaObject(std::shared_ptr<JavaInstance> instance) : instance_(std::move(instance)) {}

    explicit operator bool() const { return instance_ != nullptr; }
    const std::string& className() const;
    const std::shared_ptr<JavaInstance>& instance() const { return instance_; }

    template <class R = void, class... A>
    R call(std::string_view method, A&&... args) const {
        return convert<R>(callArgs(method, JavaArgs{JavaValue(std::forward<A>(args))...}));
    }
    /// A static method of this object's class.
    template <class R = void, class... A>
    R callStatic(std::string_view method, A&&... args) const;
    template <class R>
    R get(std::string_view field) const {
        return getField(field).as<R>();
    }

    JavaValue callArgs(std::string_view method, const JavaArgs& args) const;
    JavaValue getField(std::string_view field) const;

    template <class R>
    static R convert(const JavaValue& v) {
        if constexpr (std::is_void_v<R>)
            return;
        else
            return v.as<R>();
    }

private:
    static std::shared_ptr<JavaInstance> construct(std::string_view className, const JavaArgs& args);
    std::shared_ptr<JavaInstance> instance_;
};

/// A Java class by name, for its static methods and fields.
class JavaClass {
public:
    explicit JavaClass(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    template <class R = void, class... A>
    R callStatic(std::string_view method, A&&... args) const {
        return JavaObject::convert<R>(callStaticArgs(method, JavaArgs{JavaValue(std::forward<A>(args))...}));
    }
    template <class R>
    R getStatic(std::string_view field) const {
        return getStaticField(field).as<R>();
    }

    JavaValue callStaticArgs(std::string_view method, const JavaArgs& args) const;
    JavaValue getStaticField(std::string_view field) const;

private:
    std::string name_;
};

template <class R, class... A>
R JavaObject::callStatic(std::string_view method, A&&... args) const {
    return JavaClass(className()).callStatic<R>(method, std::forward<A>(args)...);
}

/// A C++ object that implements a Java listener interface by name. The game subclasses
/// it and passes it to a plug-in as an argument (make it with std::make_shared).
///
/// invoke() runs on the plug-in's thread, not the main thread: copy the values and
/// post to the world's dispatcher; touch no game state there.
class JavaProxy {
public:
    explicit JavaProxy(std::string interfaceName) : interface_(std::move(interfaceName)) {}
    virtual ~JavaProxy() = default;
    const std::string& interfaceName() const { return interface_; }

    /// A call of one of the interface's methods. Returns the method's result (null for
    /// void); throwing a JavaException reports a failure to the caller.
    virtual JavaValue invoke(std::string_view method, const JavaArgs& args) = 0;

    /// For plug-ins: calls a listener method with plain arguments.
    template <class... A>
    JavaValue call(std::string_view method, A&&... args) {
        return invoke(method, JavaArgs{JavaValue(std::forward<A>(args))...});
    }

private:
    std::string interface_;
};

template <>
inline JavaValue JavaValue::as<JavaValue>() const {
    return *this;
}
template <>
inline bool JavaValue::as<bool>() const {
    return asBool();
}
template <>
inline int JavaValue::as<int>() const {
    return asInt();
}
template <>
inline int64_t JavaValue::as<int64_t>() const {
    return asLong();
}
template <>
inline float JavaValue::as<float>() const {
    return asFloat();
}
template <>
inline double JavaValue::as<double>() const {
    return asDouble();
}
template <>
inline std::string JavaValue::as<std::string>() const {
    return asString();
}
template <>
inline JavaObject JavaValue::as<JavaObject>() const {
    return asObject();
}
template <>
inline std::shared_ptr<JavaProxy> JavaValue::as<std::shared_ptr<JavaProxy>>() const {
    return asProxy();
}

/// Java's names for its usual failures.
namespace java_errors {
inline constexpr const char* kNoClass = "java.lang.ClassNotFoundException";
inline constexpr const char* kNoMethod = "java.lang.NoSuchMethodError";
inline constexpr const char* kNoField = "java.lang.NoSuchFieldError";
inline constexpr const char* kBadType = "java.lang.ClassCastException";
}  // namespace java_errors

}  // namespace plat
