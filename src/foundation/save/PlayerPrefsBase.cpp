#include "foundation/save/PlayerPrefsBase.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace orvex::sdk {
namespace {
// The store of the running app, looked up on every call: the wrapper keeps no state of
// its own, so it is safe across a relaunch.
eng::PrefStore* store(std::string_view key) {
    if (eng::Engine* e = eng::Engine::current()) return &e->prefs();
    eng::log::error("the setting {} was used with no running engine", key);
    return nullptr;
}
}  // namespace

PlayerPrefsBase& PlayerPrefsBase::Instance() {
    static PlayerPrefsBase instance;
    return instance;
}

int PlayerPrefsBase::getInt(std::string_view key, int valdef) const {
    auto* s = store(key);
    return s ? s->getInt(key, valdef) : valdef;
}

void PlayerPrefsBase::setInt(std::string_view key, int val) {
    if (auto* s = store(key)) s->setInt(key, val);
}

std::string PlayerPrefsBase::getString(std::string_view key, std::string_view valdef) const {
    auto* s = store(key);
    return s ? s->getString(key, valdef) : std::string(valdef);
}

void PlayerPrefsBase::setString(std::string_view key, std::string_view val) {
    if (auto* s = store(key)) s->setString(key, val);
}

float PlayerPrefsBase::getFloat(std::string_view key, float valdef) const {
    auto* s = store(key);
    return s ? s->getFloat(key, valdef) : valdef;
}

void PlayerPrefsBase::setFloat(std::string_view key, float val) {
    if (auto* s = store(key)) s->setFloat(key, val);
}

}  // namespace orvex::sdk
