#pragma once
#include <algorithm>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace GamePlugins {

/// The stack of shown screens or open popups, bottom first. Entries are references, so
/// one destroyed behind the framework's back reads as empty and is dropped on next use.
template <class T>
using UiStack = std::vector<eng::Ref<T>>;

namespace uistack {

template <class T>
UiStack<T>& live(UiStack<T>& stack) {
    std::erase_if(stack, [](const eng::Ref<T>& r) { return !r; });
    return stack;
}

template <class T>
bool contains(const UiStack<T>& stack, const T* item) {
    return std::any_of(stack.begin(), stack.end(), [item](const eng::Ref<T>& r) { return r.get() == item; });
}

/// Whether the top entry is of exactly type T (not a subtype).
template <class T, class E>
bool topIs(const UiStack<E>& stack) {
    return !stack.empty() && typeid(*stack.back().get()) == typeid(T);
}

/// Takes an item out and keeps the others in their order.
template <class T>
bool remove(UiStack<T>& stack, const T* item) {
    auto it =
        std::find_if(stack.begin(), stack.end(), [item](const eng::Ref<T>& r) { return r.get() == item; });
    if (it == stack.end()) return false;
    stack.erase(it);
    return true;
}

/// Moves `item` to the top. The others keep their order from the bottom up and are
/// renumbered consecutively from the lowest one's sort order, and the moved entry takes
/// the next number. Entries are told apart by identity: sort orders can repeat (each
/// show raises only its own), and a search by number could move the wrong entry.
template <class T>
void moveToTop(UiStack<T>& stack, const T* item) {
    eng::Ref<T> held;
    UiStack<T> others;  // bottom first
    for (auto& r : stack) {
        if (!r) continue;
        if (r.get() == item)
            held = r;
        else
            others.push_back(r);
    }
    stack.clear();
    int next = others.empty() ? (held ? held->mSortOrder : 0) : others.front()->mSortOrder;
    for (auto& r : others) {
        r->ChangeSortOrder(next++);
        stack.push_back(r);
    }
    if (held) {
        held->ChangeSortOrder(next);
        stack.push_back(held);
    }
}

}  // namespace uistack
}  // namespace GamePlugins
