#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Fields.h"

namespace eng {

/// The 32 named layers of the project and which pairs of them collide.
class Layers {
public:
    /// -1 when no layer has the name.
    static int index(std::string_view name);
    static const std::string& name(int layer);
    static void set(int layer, std::string name);
    static LayerMask mask(std::initializer_list<std::string_view> names);
    static bool collide(int a, int b);
    static void setCollide(int a, int b, bool on);
    static void reset();
};

}  // namespace eng
