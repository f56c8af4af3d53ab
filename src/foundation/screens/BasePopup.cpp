/*
 * Runs a popup through its life: Show stacks it, AnimateShow activates it and plays the show clip,
 * OnShowFinish reports it open, and Hide leads through AnimateHide to Destroy, which unstacks it.
 * Steps that wait for a clip are delayed calls registered by name, so an opposite step can cancel
 * them by that name before they fire. The isShowed flag is the gate: it goes on before the show
 * animates and off before the hide clip starts. A popup whose hide clip is still playing therefore
 * counts as closed, although it can still be on the stack.
 */
#include "foundation/screens/BasePopup.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "foundation/screens/ManagerAsset.h"
#include "foundation/screens/PopupManager.h"
#include "foundation/screens/ScreenManager.h"

namespace GamePlugins {
namespace {
constexpr float kShowFinishMargin = 0.1f;  ///< seconds after the show clip ends
}  // namespace

void BasePopup::describe(eng::Fields& f) {
    f("showAnimationClip", showAnimationClip);
    f("hideAnimationClip", hideAnimationClip);
    f("isCache", isCache);
}

void BasePopup::onCreate() {
    initPopup();
}

void BasePopup::initPopup() {
    // A popup made inactive is created only when its show activates it: the show has
    // set it up by then, and that must stand.
    if (mTransform) return;
    isShowed = false;
    animation = object().get<eng::ClipPlayer>();
    mTransform = &object();
    mSortOrder = int(object().siblingIndex());
    refStacks = PopupManager::Instance();
    if (animation && showAnimationClip && hideAnimationClip) {
        animation->addClip(clipOf(showAnimationClip));
        animation->addClip(clipOf(hideAnimationClip));
    }
}

PopupManager* BasePopup::manager() {
    if (!refStacks) refStacks = PopupManager::Instance();
    return refStacks.get();
}

float BasePopup::hideDuration() const {
    auto clip = clipOf(hideAnimationClip);
    // Zero unless both clip and player exist, the same test AnimateHide makes before it waits, so
    // a closing popup without a playable clip adds no delay to the next show.
    return clip && animation ? clip->length : 0.0f;
}

void BasePopup::Show(Callback showCompleted, Callback hideCompleted, bool overlay, bool isRenderCamera) {
    initPopup();
    PopupManager* mgr = manager();
    // This has to come before the push further down: once this popup is stacked the stack is no
    // longer empty, and the current screen's controls would stay on.
    if (ScreenManager* screens = ScreenManager::CheckInstance())
        if (mgr->stack().empty()) screens->showPopup();

    if (isShowed) {
        if (isRenderCamera)
            PopupManager::ActiveCamera();
        else
            PopupManager::DisableCamera();
        eng::log::info("orvkit: popup Reshow {}", name());
        if (auto clip = clipOf(showAnimationClip); clip && animation) {
            animation->play(clip->name);
            // The callback stored by the first Show is still in place, so it runs again when the
            // replayed clip ends.
            invoke("OnShowFinish", clip->length, [this] { OnShowFinish(); });
        }
        // Reorder first: renumbering moves siblings, and the backdrop must end up
        // directly under this popup.
        auto& stack = mgr->stack();
        if (stack.size() >= 2 && stack.back().get() != this) MoveElementToTopStack(mSortOrder);
        mgr->ChangeTransparentOrder(object(), true);
        return;
    }

    showCompletedCallback = std::move(showCompleted);
    hideCompletedCallback = std::move(hideCompleted);
    // Sum of the hide clips of the popups closed below: clips of 0.3 and 0.2 seconds hold this
    // show back for 0.5 seconds.
    float wait = 0;
    isShowed = true;
    // A popup shown again while its own hide clip plays stays: it must not be destroyed
    // by that earlier close.
    cancelInvoke("Destroy");

    if (!overlay) {
        eng::log::info("orvkit: popup ForceHideAllCurrent {}", name());
        auto& stack = mgr->stack();
        while (!stack.empty()) {
            eng::Ref<BasePopup> top = stack.back();
            // Taken off before Hide is called, so the loop ends even when Hide only starts a clip
            // and Destroy comes later.
            stack.pop_back();
            // A popup shown again during its own hide clip is still stacked here. It is dropped
            // without being hidden and pushed again below.
            if (top.get() == this) continue;
            // At time scale 0 a hide clip does not hold the close back, so nothing to wait for.
            if (world().timeScale() > 0) wait += top->hideDuration();
            top->Hide({}, false);
        }
    }
    if (isRenderCamera)
        PopupManager::ActiveCamera();
    else
        PopupManager::DisableCamera();

    auto& stack = mgr->stack();
    if (!uistack::contains<BasePopup>(stack, this)) {
        // A popup being opened leaves the cache, so that closing it later can list it there again.
        std::erase_if(mgr->cachePopup, [this](const eng::Ref<BasePopup>& r) { return r.get() == this; });
        stack.push_back(this);
    }
    ChangeSortOrder(stack.back()->mSortOrder + 1);
    if (wait > 0)
        invoke("AnimateShow", wait, [this] { AnimateShow(); });
    else
        AnimateShow();
}

void BasePopup::AnimateShow() {
    eng::log::info("orvkit: popup AnimateShow {}", name());
    object().setActive(true);
    if (auto clip = clipOf(showAnimationClip); clip && animation) {
        // A clip of 0.5 seconds completes the show after 0.6 seconds.
        invoke("OnShowFinish", clip->length + kShowFinishMargin, [this] { OnShowFinish(); });
        animation->play(clip->name);
    } else {
        OnShowFinish();
    }
    manager()->ChangeTransparentOrder(object(), true);
}

void BasePopup::OnShowFinish() {
    eng::log::info("orvkit: popup OnShowFinish {}", name());
    if (showCompletedCallback) showCompletedCallback();
}

void BasePopup::Hide(Callback hideCompleted, bool isRenderCamera) {
    eng::log::info("orvkit: popup hide {}", name());
    if (hideCompleted) hideCompletedCallback = std::move(hideCompleted);
    if (isRenderCamera)
        PopupManager::ActiveCamera();
    else
        PopupManager::DisableCamera();
    if (!isShowed) return;
    // Cleared before the animation starts, so a second Hide during the clip returns above instead
    // of starting another close.
    isShowed = false;
    AnimateHide();
}

void BasePopup::OnCloseClick() {
    Hide({}, false);
}

void BasePopup::AnimateHide() {
    eng::log::info("orvkit: popup AnimateHide {}", name());
    // A show still waiting or completing would reopen a closed popup.
    cancelInvoke("AnimateShow");
    cancelInvoke("OnShowFinish");
    manager()->ChangeTransparentOrder(object(), false);
    if (auto clip = clipOf(hideAnimationClip); clip && animation) {
        animation->play(clip->name);
        // With game time stopped the delayed call would not come, so the popup is destroyed at
        // once even though its clip has been started.
        if (world().timeScale() > 0) {
            invoke("Destroy", clip->length, [this] { Destroy(); });
            return;
        }
    }
    Destroy();
}

void BasePopup::Destroy() {
    eng::log::info("orvkit: popup Destroy {}", name());
    // A local reference, because the member goes away with this component when the object is
    // destroyed below.
    eng::Ref<PopupManager> mgrRef = refStacks;
    PopupManager* mgr = mgrRef.get();
    if (mgr) uistack::remove<BasePopup>(mgr->stack(), this);
    // This component may be gone below: keep what the last steps need.
    Callback hideCb = hideCompletedCallback;
    if (isCache) {
        object().setActive(false);
        if (mgr && !cacheOnce<BasePopup>(mgr->cachePopup, this))
            eng::log::info("orvkit: popup Destroy {}, cache follow err", name());
    } else if (object().activeSelf()) {
        world().destroyNow(&object());
    }
    if (hideCb) hideCb();
    // Read again from the reference, as the hide callback is free to run code that ends the
    // manager.
    if ((mgr = mgrRef.get())) {
        mgr->ResetOrder();
        // Tested after the callback: if that opened another popup, the stack is not empty and the
        // screen's controls stay off.
        if (mgr->stack().empty())
            if (ScreenManager* screens = ScreenManager::CheckInstance()) screens->hidePopup();
    }
}

void BasePopup::MoveElementToTopStack(int order) {
    eng::log::info("orvkit: popup MoveElementToTopStack {}, order={}", name(), order);
    uistack::moveToTop<BasePopup>(manager()->stack(), this);
}

void BasePopup::ChangeSortOrder(int newSortOrder) {
    changeSortOrder(object(), mSortOrder, newSortOrder);
}

}  // namespace GamePlugins
