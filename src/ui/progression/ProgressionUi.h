#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/UiButton.h"
#include "foundation/audio/SoundManager.h"

namespace eng {
class PrefStore;
class SceneObject;
class Skeleton;
}  // namespace eng

namespace Drevak {

class SkinData;

/// What the progression popups share: buttons, sounds, the pop-in of a panel, the
/// reward clock and the preview characters.
namespace progression {

/// The preference store of the running game.
eng::PrefStore& prefs();
/// Wires a button to an action behind the click sound.
void wire(eng::Ref<eng::UiButton>& button, std::function<void()> action);
/// Wires a button to an action that plays no click sound itself.
void wireSilent(eng::Ref<eng::UiButton>& button, std::function<void()> action);
/// Plays one clip of the sound hub.
void play(const SoundManager::Clip SoundManager::*clip);
/// The panel of a popup ("Panel", else the popup itself) pops in from a little smaller.
void popIn(eng::SceneObject& popup);
/// Shows or hides an object when there is one.
void show(const eng::Ref<eng::SceneObject>& obj, bool on);
template <class C>
void show(const eng::Ref<C>& c, bool on) {
    if (c) c->object().setActive(on);
}

/// Dresses a character in a skin; an empty or unknown name dresses it in the base skin.
void dress(eng::Skeleton* skeleton, std::string_view skin);
template <class C>
void dress(const eng::Ref<C>& c, std::string_view skin) {
    dress(c ? c.get() : nullptr, skin);
}

/// The rewarded adverts that pay on the reward itself (the cards, the doubled daily
/// prize, the wheel): a shown advert mutes the game, its close or a failed show brings
/// the sound back. True for the one state that pays, `AD_REWARD_OK`, after `event` is
/// logged.
bool paysNow(int adState, std::string_view event);

/// UTC times of the rewards, kept as decimal counts of 100 ns ticks since 0001-01-01.
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;
int64_t nowTicks();
/// The stored time; empty when the key is absent or its text is not a whole number.
std::optional<int64_t> readTicks(std::string_view key);
void writeTicks(std::string_view key, int64_t ticks);

}  // namespace progression
}  // namespace Drevak
