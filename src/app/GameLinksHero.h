#pragma once
#include <functional>
#include <string_view>

// The hero's side of the game's connections: what the level session, the game hub and
// the HUD ask of the hero.

namespace eng {
class Skeleton;
}
namespace Drevak {
class HeroLink;
class CameraLink;
class PlayScreenCtl;
}  // namespace Drevak

namespace brick::links {

/// Empties the hero's link slots (a second app starts clean).
void disconnectHero();

Drevak::HeroLink& heroLink();
Drevak::CameraLink& cameraLink();
/// The HUD's touch controls to the hero's input, which then reads them.
void bindInput(Drevak::PlayScreenCtl& hud);
void clearInputs();
void setOrthoSize(float size, float duration);
/// The hero's skeleton; null when there is no hero.
eng::Skeleton* heroSkeleton();
/// The hero puts on a skin (an unknown name: the base skin) and keeps the weapon in hand.
void wearSkin(std::string_view skin);

}  // namespace brick::links
