/*
 * Keeps one process-wide table of 32 layer names and a 32 by 32 bit matrix of colliding pairs.
 * setCollide writes both halves of the matrix, so collide answers alike for (a, b) and (b, a) from
 * a single bit.
 */
#include "engine/scene/Layers.h"

#include <array>

namespace eng {
namespace {
struct Table {
    std::array<std::string, 32> names;
    std::array<uint32_t, 32> matrix;
    Table() { reset(); }
    void reset() {
        for (auto& n : names)
            n.clear();
        names[0] = "Default";
        matrix.fill(0xffffffffu);
    }
};
Table& table() {
    static Table t;
    return t;
}
}  // namespace

int Layers::index(std::string_view name) {
    auto& t = table();
    for (int i = 0; i < 32; ++i)
        if (!t.names[size_t(i)].empty() && t.names[size_t(i)] == name) return i;
    return -1;
}

const std::string& Layers::name(int layer) {
    static const std::string none;
    return layer >= 0 && layer < 32 ? table().names[size_t(layer)] : none;
}

void Layers::set(int layer, std::string name) {
    if (layer >= 0 && layer < 32) table().names[size_t(layer)] = std::move(name);
}

LayerMask Layers::mask(std::initializer_list<std::string_view> names) {
    LayerMask m;
    for (auto n : names)
        if (int i = index(n); i >= 0) m.bits |= 1u << i;
    return m;
}

bool Layers::collide(int a, int b) {
    // A layer outside 0..31 collides with everything, while setCollide ignores it.
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (table().matrix[size_t(a)] >> b) & 1u;
}

void Layers::setCollide(int a, int b, bool on) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto& m = table().matrix;
    if (on) {
        // The pair (1, 3) sets bit 3 in row 1 and bit 1 in row 3.
        m[size_t(a)] |= 1u << b;
        m[size_t(b)] |= 1u << a;
    } else {
        m[size_t(a)] &= ~(1u << b);
        m[size_t(b)] &= ~(1u << a);
    }
}

void Layers::reset() {
    table().reset();
}

}  // namespace eng
