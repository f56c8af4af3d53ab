/*
 * Makes the animation module's assets loadable through Fields and its components known to Registry
 * by name.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/scene/Registry.h"

namespace eng {
namespace {
// Gives each asset type's load() the one untyped signature that setLoader takes. The
// shared_ptr<void> still destroys the asset as a T.
template <class T>
std::shared_ptr<void> loadAsset(std::string_view path, std::string& error) {
    return T::load(path, error);
}
}  // namespace

void registerAnimationTypes() {
    Fields::setLoader<AnimationClip>(&loadAsset<AnimationClip>);
    Fields::setLoader<AnimatorController>(&loadAsset<AnimatorController>);
    Fields::setLoader<Rig>(&loadAsset<Rig>);
    Registry::add<Animator>("Animator");
    Registry::add<ClipPlayer>("ClipPlayer");
    Registry::add<Skeleton>("Skeleton");
    Registry::add<SkinSlot>("SkinSlot");
    Registry::add<SkeletonAnimation>("SkeletonAnimation");
}

}  // namespace eng
