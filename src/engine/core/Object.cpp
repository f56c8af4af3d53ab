/*
 * Maps a slot and generation to a live object. Construction reuses the last freed slot or appends
 * one; destruction clears the pointer and moves the generation on, so older pairs stop matching.
 */
#include "engine/core/Object.h"

#include <cstdio>

namespace eng {
namespace {
struct Slot {
    Object* ptr = nullptr;
    uint32_t gen = 1;
};
// Touched only on the main thread: objects are game state.
struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};
Table& table() {
    // Built on first use, so objects constructed during static initialization find it ready.
    static Table t;
    return t;
}
}  // namespace

Object::Object() {
    Table& t = table();
    if (!t.freeSlots.empty()) {
        slot_ = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    Slot& s = t.slots[slot_];
    s.ptr = this;
    gen_ = s.gen;
    ++t.live;
}

Object::~Object() {
    Table& t = table();
    Slot& s = t.slots[slot_];
    s.ptr = nullptr;
    if (++s.gen == 0) s.gen = 1;  // generation 0 marks an empty Ref
    t.freeSlots.push_back(slot_);
    --t.live;
}

Object* Object::lookup(uint32_t slot, uint32_t gen) {
    Table& t = table();
    if (slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    // If slot 5 dies at generation 1, its next object gets generation 2, and a lookup of (5, 1)
    // gives null.
    return s.gen == gen ? s.ptr : nullptr;
}

size_t Object::liveCount() {
    return table().live;
}

void fatalEmptyRef(const char* type) {
    std::fprintf(stderr, "[error] used an empty reference to %s\n", type);
    std::abort();
}

}  // namespace eng
