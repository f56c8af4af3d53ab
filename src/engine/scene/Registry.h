#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace eng {

class Component;

struct ComponentType {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> make;
};

/// The one explicit list of component types that data may name. Each layer registers
/// its own types at start-up.
class Registry {
public:
    template <class T>
    static void add(std::string name) {
        addType(ComponentType{std::move(name), std::type_index(typeid(T)),
                              [] { return std::unique_ptr<Component>(new T()); }});
    }
    static void addType(ComponentType t);
    static const ComponentType* find(std::string_view name);
    static const ComponentType* find(const std::type_info& type);
    static std::unique_ptr<Component> make(std::string_view name);
};

}  // namespace eng
