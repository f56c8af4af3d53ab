#pragma once
#include <functional>
#include <string_view>

// The hero's side of the game's connections: what the hero asks of the level session,
// the game hub, analytics and the sound hub, and what they ask of the hero.

namespace eng {
class Skeleton;
}
namespace Drevak {
class HeroLink;
class CameraLink;
class PlayScreenCtl;
}  // namespace Drevak

namespace brick::links {

/// What the hero asks of the level session, the game hub, analytics and the sound hub.
struct HeroNeeds {
    std::function<int()> gameState;
    std::function<void(float)> mainPlayerBeKill;
    std::function<bool()> isLevelBoss;
    std::function<int()> currLevel;
    std::function<void(std::string_view)> logEvent;
    std::function<void(std::string_view)> playSoundFx;
    std::function<void(int)> playRandFx;  ///< the sound hub's random group by number
};

/// Fills the hero's link slots from these.
void connectHero(HeroNeeds needs);
void disconnectHero();

Drevak::HeroLink& heroLink();
Drevak::CameraLink& cameraLink();
/// The HUD's touch controls to the hero's input, which then reads them.
void bindInput(Drevak::PlayScreenCtl& hud);
void clearInputs();
void setOrthoSize(float size, float duration);
/// The hero's skeleton; null when there is no hero.
eng::Skeleton* heroSkeleton();

}  // namespace brick::links
