/*
 * Carries calls from C++ to the Java side and checks the types of what comes back. Constructors,
 * static calls and static reads go by class name to the running JavaBackend, while instance calls
 * and reads go straight to the JavaInstance the object holds. Results return as JavaValue, whose
 * readers unpack the variant or throw JavaException.
 */
#include "platform/Java.h"

#include <fmt/format.h>

#include "platform/desktop/JavaBackend.h"

namespace plat {
namespace {

// Looked up at each use and not cached. With no backend the caller gets a JavaException, which it
// can catch like any other Java failure, and no null is dereferenced.
JavaBackend& backend() {
    if (JavaBackend* b = JavaBackend::current()) return *b;
    throw JavaException("java.lang.IllegalStateException", "no Java backend is running");
}

}  // namespace

// An empty object leaves v_ at monostate, so isNull() holds for it and it does not become an
// Object with a null pointer inside.
JavaValue::JavaValue(const JavaObject& o) {
    if (o) v_ = o.instance();
}

const char* JavaValue::typeName(Type t) {
    // The order must match both Type and the variant's alternatives, because type() casts the
    // variant's index: an int32_t has index 2, which is Type::Int and "int" here.
    static const char* names[] = {"null",   "boolean", "int",    "long", "float",
                                  "double", "String",  "Object", "proxy"};
    return names[size_t(t)];
}

void JavaValue::mismatch(const char* wanted) const {
    throw JavaException(java_errors::kBadType,
                        fmt::format("{} where {} was expected", typeName(type()), wanted));
}

bool JavaValue::asBool() const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    mismatch("boolean");
}

int JavaValue::asInt() const {
    // A long is not narrowed, so even a long 5 throws here.
    if (auto* i = std::get_if<int32_t>(&v_)) return *i;
    mismatch("int");
}

int64_t JavaValue::asLong() const {
    if (auto* i = std::get_if<int32_t>(&v_)) return *i;
    if (auto* l = std::get_if<int64_t>(&v_)) return *l;
    mismatch("long");
}

float JavaValue::asFloat() const {
    if (auto* f = std::get_if<float>(&v_)) return *f;
    if (auto* i = std::get_if<int32_t>(&v_)) return float(*i);
    mismatch("float");
}

double JavaValue::asDouble() const {
    if (auto* d = std::get_if<double>(&v_)) return *d;
    if (auto* f = std::get_if<float>(&v_)) return *f;
    if (auto* i = std::get_if<int32_t>(&v_)) return *i;
    // Large values may round: 9007199254740993 reads as 9007199254740992.
    if (auto* l = std::get_if<int64_t>(&v_)) return double(*l);
    mismatch("double");
}

std::string JavaValue::asString() const {
    // Tested first, since a null holds no std::string and would otherwise end in mismatch().
    if (isNull()) return {};
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    mismatch("String");
}

JavaObject JavaValue::asObject() const {
    if (isNull()) return {};
    if (auto* o = std::get_if<std::shared_ptr<JavaInstance>>(&v_)) return JavaObject(*o);
    mismatch("Object");
}

std::shared_ptr<JavaProxy> JavaValue::asProxy() const {
    if (isNull()) return {};
    if (auto* p = std::get_if<std::shared_ptr<JavaProxy>>(&v_)) return *p;
    mismatch("proxy");
}

JavaValue JavaInstance::call(std::string_view method, const JavaArgs&) {
    noSuchMethod(method);
}

JavaValue JavaInstance::get(std::string_view field) {
    throw JavaException(java_errors::kNoField, fmt::format("{}.{}", className_, field));
}

void JavaInstance::noSuchMethod(std::string_view method) const {
    throw JavaException(java_errors::kNoMethod, fmt::format("{}.{}", className_, method));
}

const std::string& JavaObject::className() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string null = "null";
    return instance_ ? instance_->className() : null;
}

std::shared_ptr<JavaInstance> JavaObject::construct(std::string_view className, const JavaArgs& args) {
    return backend().construct(className, args);
}

JavaValue JavaObject::callArgs(std::string_view method, const JavaArgs& args) const {
    if (!instance_)
        throw JavaException("java.lang.NullPointerException", fmt::format("{} called on null", method));
    return instance_->call(method, args);
}

JavaValue JavaObject::getField(std::string_view field) const {
    if (!instance_)
        throw JavaException("java.lang.NullPointerException", fmt::format("{} read from null", field));
    return instance_->get(field);
}

JavaValue JavaClass::callStaticArgs(std::string_view method, const JavaArgs& args) const {
    return backend().callStatic(name_, method, args);
}

JavaValue JavaClass::getStaticField(std::string_view field) const {
    return backend().getStatic(name_, field);
}

}  // namespace plat
