/*
 * Moves full-screen pages between foreground, background and destruction while keeping one current
 * screen in the shared manager. Show hides the current screen, takes its place, goes on top of the
 * stack and then animates. Hide leads to gotoBackground, which leaves the screen stacked, while
 * Finish leads to Destroy, which removes it and shows the screen now on top. Clip waits are
 * delayed calls, and Hide and Finish cancel a pending OnShowFinish so that it cannot turn controls
 * back on. Alongside this, the lifecycle steps are counted to catch overrides that leave out the
 * base call.
 */
#include "foundation/screens/BaseScreen.h"

#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "foundation/screens/ManagerAsset.h"
#include "foundation/screens/ScreenManager.h"

namespace GamePlugins {
namespace {
/// Creation, enable and start each count once; fewer means an override skipped its base.
constexpr int kFlowSteps = 3;
constexpr float kFlowCheckDelay = 0.5f;    ///< seconds after a show completes
constexpr float kShowFinishMargin = 0.1f;  ///< seconds after the show clip ends
}  // namespace

void BaseScreen::describe(eng::Fields& f) {
    f("showAnimationClip", showAnimationClip);
    f("hideAnimationClip", hideAnimationClip);
    f("isCache", isCache);
}

void BaseScreen::onCreate() {
    ++flagCheckFollow;
    initScreen();
}

void BaseScreen::onEnable() {
    // Each enable adds one, so a screen that is switched off and on goes past the required count.
    // The check therefore tests only for too few.
    ++flagCheckFollow;
    activeStatus = ScreenStatus::Foreground;
}

void BaseScreen::onStart() {
    ++flagCheckFollow;
    checkFlowScreen();
    refStacks = ScreenManager::Instance();
    // A screen already shown by a caller before its first frame has the flag set and is not shown
    // twice, which would replace that caller's callbacks with empty ones.
    if (!isCallShow) Show(false);
}

void BaseScreen::onDisable() {
    activeStatus = ScreenStatus::Background;
}

void BaseScreen::onEnableControl() {
    eng::log::info("orvkit: Screen onEnableControl of {}", name());
}

void BaseScreen::onDisableControl() {
    eng::log::info("orvkit: Screen onDisableControl of {}", name());
}

ScreenManager* BaseScreen::manager() {
    if (!refStacks) refStacks = ScreenManager::Instance();
    return refStacks.get();
}

void BaseScreen::initScreen() {
    // The manager may not exist yet when the screen is created. Its reference then stays null and
    // a later call goes through the setup again.
    if (mTransform && refStacks) return;
    screenanimation = object().get<eng::ClipPlayer>();
    mTransform = &object();
    mSortOrder = int(object().siblingIndex());
    refStacks = ScreenManager::CheckInstance();
    if (screenanimation && showAnimationClip && hideAnimationClip) {
        screenanimation->addClip(clipOf(showAnimationClip));
        screenanimation->addClip(clipOf(hideAnimationClip));
    }
}

void BaseScreen::Show(bool isAni, Callback showCompleted, Callback hideCompleted) {
    eng::log::info("orvkit: Screen show {}", name());
    initScreen();
    // Set before the object is activated, so that onStart finds the show already asked for.
    isCallShow = true;
    // A screen whose last hide played its clip also comes back with its show clip, even when the
    // caller passes false.
    isAniShow = isAni || isAniHide;
    object().setActive(true);
    screenStatus = ScreenStatus::Foreground;
    showCompletedCallback = std::move(showCompleted);
    hideCompletedCallback = std::move(hideCompleted);

    ScreenManager* mgr = manager();
    auto& stack = mgr->stack();
    // The manager must still name the old screen here. With currentScreen assigned first, the call
    // would find this screen itself and hide nothing.
    pushCurrScreenToBg();
    mgr->currentScreen = this;

    if (uistack::contains<BaseScreen>(stack, this)) {
        if (stack.size() > 1 && stack.back().get() != this) MoveElementToTopStack(mSortOrder);
    } else {
        // A reused screen leaves the cache as it enters the stack, so a later finish can list it
        // there again.
        std::erase_if(mgr->cacheScreen, [this](const eng::Ref<BaseScreen>& r) { return r.get() == this; });
        stack.push_back(this);
    }
    ChangeSortOrder(stack.back()->mSortOrder + 1);
    AnimateShow();
}

void BaseScreen::pushCurrScreenToBg() {
    eng::log::info("orvkit: Screen pushCurrScreenToBg {}", name());
    ScreenManager* mgr = manager();
    BaseScreen* current = mgr->currentScreen.get();
    if (mgr->stack().empty() || !current || current == this) return;
    eng::log::info("orvkit: Screen pushCurrScreenToBg {}", current->name());
    current->Hide();
}

void BaseScreen::AnimateShow() {
    eng::log::info("orvkit: Screen {} isAni={}", name(), flagText(isAniShow));
    auto clip = clipOf(showAnimationClip);
    if (isAniShow && screenanimation && clip) {
        // A clip of 0.4 seconds gives a completed show after 0.5 seconds.
        invoke("OnShowFinish", clip->length + kShowFinishMargin, [this] { OnShowFinish(); });
        screenanimation->play(clip->name);
    } else {
        OnShowFinish();
    }
}

void BaseScreen::OnShowFinish() {
    eng::log::info("orvkit: Screen {} OnShowFinish", name());
    // Controls come on before the callback, so a callback that opens a popup or another screen can
    // turn them off again and have the last word.
    onEnableControl();
    if (showCompletedCallback) showCompletedCallback();
    // Repeats the check made in onStart, because an onStart override without the base call skips
    // that one: creation and enable then give 2, and this call throws.
    invoke("checkFlowScreen", kFlowCheckDelay, [this] {
        // A screen hidden before its first frame has not had its start step yet: only a
        // screen that is on has run all three.
        if (object().activeInHierarchy()) checkFlowScreen();
    });
}

void BaseScreen::Hide() {
    eng::log::info("orvkit: Screen hide {}", name());
    // The hide callback given to Show stays: it is what tells the caller that this
    // screen went to the background.
    screenStatus = ScreenStatus::Background;
    // A show still completing must not turn the controls of a hidden screen back on.
    cancelInvoke("OnShowFinish");
    onDisableControl();
    // The second test covers a screen that is active in the scene but has not been shown through
    // Show; it must go to the background too.
    if (isCallShow || object().activeSelf()) {
        isCallShow = false;
        AnimateHide(false, false);
    }
}

void BaseScreen::Finish(bool isAni, Callback hideCompleted) {
    eng::log::info("orvkit: Screen finish {}", name());
    screenStatus = ScreenStatus::Destroy;
    cancelInvoke("OnShowFinish");
    onDisableControl();
    if (hideCompleted) hideCompletedCallback = std::move(hideCompleted);
    if (isCallShow) {
        // Cleared first, so a second Finish during the hide clip does not start another teardown.
        isCallShow = false;
        AnimateHide(isAni, true);
    }
}

void BaseScreen::AnimateHide(bool isAni, bool isFinish) {
    eng::log::info("orvkit: Screen {} AnimateHide, isAni={}, isFinish={}", name(), flagText(isAni),
                   flagText(isFinish));
    isAniHide = false;
    auto clip = clipOf(hideAnimationClip);
    auto next = [this, isFinish] { isFinish ? Destroy() : gotoBackground(); };
    // The hide clip plays for a screen whose show was animated; one that appeared without its clip
    // also leaves without one.
    if (isAniShow && screenanimation && clip) {
        screenanimation->play(clip->name);
        isAniHide = true;
        // Frozen game time would hold the delayed call for ever.
        if (world().timeScale() == 0)
            next();
        else
            invoke(isFinish ? "Destroy" : "gotoBackground", clip->length, next);
        return;
    }
    next();
}

void BaseScreen::gotoBackground() {
    eng::log::info("orvkit: Screen gotoBackground {}", name());
    // Only the object is switched off. The stack entry stays, which lets Destroy bring this screen
    // back when the one above it finishes.
    object().setActive(false);
    if (hideCompletedCallback) hideCompletedCallback();
    if (ScreenManager* mgr = refStacks.get()) mgr->ResetOrder();
}

void BaseScreen::Destroy() {
    eng::log::info("orvkit: Screen Destroy {}", name());
    eng::Ref<ScreenManager> mgrRef = refStacks;
    if (ScreenManager* mgr = mgrRef.get()) {
        auto& stack = mgr->stack();
        uistack::remove<BaseScreen>(stack, this);
        if (mgr->currentScreen.get() == this && !stack.empty()) {
            // Emptied before the next Show, which would otherwise take this finishing screen for
            // the current one, call Hide on it and send it to the background in the middle of its
            // teardown.
            mgr->currentScreen.reset();
            stack.back()->Show(false);
        }
    }
    // This component may be gone below: keep what the last steps need.
    Callback hideCb = hideCompletedCallback;
    if (isCache) {
        object().setActive(false);
        if (ScreenManager* mgr = mgrRef.get())
            if (!cacheOnce<BaseScreen>(mgr->cacheScreen, this))
                eng::log::info("orvkit: Screen Destroy {}, cache follow err", name());
    } else if (object().activeSelf()) {
        // Members must not be touched after this call, since the component goes with its object;
        // the lines below use only the local copies.
        world().destroyNow(&object());
    }
    if (hideCb) hideCb();
    if (ScreenManager* mgr = mgrRef.get()) mgr->ResetOrder();
}

void BaseScreen::MoveElementToTopStack(int order) {
    eng::log::info("orvkit: Screen MoveElementToTopStack {}, order={}", name(), order);
    uistack::moveToTop<BaseScreen>(manager()->stack(), this);
}

void BaseScreen::ChangeSortOrder(int newSortOrder) {
    changeSortOrder(object(), mSortOrder, newSortOrder);
}

void BaseScreen::GotoForeground() {
    eng::log::info("orvkit: Screen GotoForeground {}", name());
    auto clip = clipOf(showAnimationClip);
    float length = 0;
    if (screenanimation && clip) {
        screenanimation->play(clip->name);
        length = clip->length;
    }
    // Without a playable clip the length stays 0 and OnShowFinish still goes through a delayed
    // call. Neither the stack nor the current screen changes here.
    invoke("OnShowFinish", length, [this] { OnShowFinish(); });
}

void BaseScreen::checkFlowScreen() {
    // An onCreate override that skips the base leaves the count at 2 when onStart runs for the
    // first time, and the screen throws there.
    if (flagCheckFollow < kFlowSteps)
        throw std::logic_error("screen " + name() +
                               ": wrong lifecycle flow; an override of onCreate or onEnable must call "
                               "the BaseScreen version");
}

}  // namespace GamePlugins
