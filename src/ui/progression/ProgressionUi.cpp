/*
 * Small helpers shared by the progression popups, for buttons, sounds, adverts, preview characters
 * and stored times. Most accept a missing object and then do nothing, so callers need not check
 * their references first. The preference helpers do need a current engine.
 */
#include "ui/progression/ProgressionUi.h"

#include <charconv>

#include "ads/mediation/AdState.h"
#include "engine/Engine.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/Tween.h"
#include "engine/storage/PrefStore.h"
#include "foundation/util/SdkUtil.h"
#include "ui/hud/UiLinks.h"

namespace Drevak::progression {

namespace {
/// 1970-01-01 in ticks since 0001-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
}  // namespace

eng::PrefStore& prefs() {
    return eng::Engine::current()->prefs();
}

void wire(eng::Ref<eng::UiButton>& button, std::function<void()> action) {
    if (button)
        button->addListener([action] {
            UiLinks::click();
            action();
        });
}

void wireSilent(eng::Ref<eng::UiButton>& button, std::function<void()> action) {
    if (button) button->addListener(std::move(action));
}

// The clip is named by member pointer, so a caller needs no sound hub at hand; without one,
// nothing plays.
void play(const SoundManager::Clip SoundManager::*clip) {
    if (SoundManager* s = SoundManager::Instance()) s->playSoundFx(s->*clip);
}

void popIn(eng::SceneObject& popup) {
    eng::SceneObject* panel = popup.find("Panel");
    if (!panel) panel = &popup;
    // The scale is set first so that each opening starts from 0.8, even if an earlier tween left
    // another size.
    panel->setLocalScale(glm::vec3(0.8f));
    eng::tween::scale(panel, 1.0f, 0.35f).ease(eng::Ease::OutBack);
}

bool paysNow(int adState, std::string_view event) {
    switch (adState) {
        case orvex::sdk::AD_SHOW:
            UiLinks::soundInAds(false);
            return false;
        case orvex::sdk::AD_REWARD_OK:
            UiLinks::log(event);
            return true;
        case orvex::sdk::AD_CLOSE:
        case orvex::sdk::AD_SHOW_FAIL:
            // No close follows a failed show, so the mute is lifted there too.
            UiLinks::soundInAds(true);
            return false;
        default:
            return false;
    }
}

void show(const eng::Ref<eng::SceneObject>& obj, bool on) {
    if (obj) obj->setActive(on);
}

void dress(eng::Skeleton* skeleton, std::string_view skin) {
    if (!skeleton) return;
    const std::vector<std::string> names = skeleton->skinNames();
    const bool known = std::find(names.begin(), names.end(), skin) != names.end();
    skeleton->setSkin(known ? skin : std::string_view("Base"));
}

int64_t nowTicks() {
    // One millisecond is 10,000 ticks.
    return kUnixEpochTicks + orvex::sdk::SdkUtil::systemCurrentMiliseconds() * 10'000;
}

std::optional<int64_t> readTicks(std::string_view key) {
    if (!prefs().hasKey(key)) return std::nullopt;
    const std::string text = prefs().getString(key, "");
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be consumed, so "12x" is refused, as is a number too large for 64 bits.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

void writeTicks(std::string_view key, int64_t ticks) {
    prefs().setString(key, std::to_string(ticks));
}

}  // namespace Drevak::progression
