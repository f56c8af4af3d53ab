/*
 * Holds one process-wide world pointer under a mutex and turns each message into an action queued
 * on that world's dispatcher, so components get it on the main loop and not on the sender's
 * thread.
 */
#include "platform/NativeMessages.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace plat {
namespace {

std::mutex g_mutex;
eng::World* g_world = nullptr;

}  // namespace

void NativeMessages::send(std::string objectName, std::string method, std::string text) {
    // Held until post() returns, so attach(nullptr) cannot come between the null check and the
    // queuing.
    std::lock_guard lock(g_mutex);
    if (!g_world) {
        eng::log::debug("native message {}.{} dropped: no world", objectName, method);
        return;
    }
    // The action runs inside this world's frame, so the world outlives it.
    eng::World* world = g_world;
    world->dispatcher().post([world, objectName = std::move(objectName), method = std::move(method),
                              text = std::move(text)] { world->sendMessage(objectName, method, text); });
}

void NativeMessages::attach(eng::World* world) {
    std::lock_guard lock(g_mutex);
    g_world = world;
}

eng::World* NativeMessages::attached() {
    std::lock_guard lock(g_mutex);
    return g_world;
}

}  // namespace plat
