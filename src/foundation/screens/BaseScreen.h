#pragma once
#include <functional>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace GamePlugins {

class ScreenManager;

enum class ScreenStatus { Foreground = 0, Background = 1, Destroy = 2 };

/// A full-screen page of the UI. Exactly one screen is current: showing one hides the
/// current one and puts the new one on top of the manager's stack. A screen that becomes
/// active without being shown shows itself before its first frame.
///
/// Subclasses that override onCreate, onEnable or onStart call the base version: the
/// screen counts those steps and throws (the flow check) when one was skipped.
class BaseScreen : public eng::Component {
public:
    using Callback = std::function<void()>;

    void describe(eng::Fields& f) override;
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

    /// The screen may take input again (shown, or the last popup over it closed).
    virtual void onEnableControl();
    /// The screen stops taking input (hidden, finished, or a popup opened over it).
    virtual void onDisableControl();
    /// The show is complete (after the show clip, when animated).
    virtual void OnShowFinish();

    /// Makes this the current screen, hiding the one shown before. With `isAni` the show
    /// clip plays first. Callbacks replace those of earlier calls.
    void Show(bool isAni = false, Callback showCompleted = {}, Callback hideCompleted = {});
    /// Ends the screen: out of the stack, then cached (isCache) or destroyed. A screen
    /// that was not shown is left where it is.
    void Finish(bool isAni = false, Callback hideCompleted = {});
    /// Plays the show clip, if any, then OnShowFinish.
    void GotoForeground();

    int SortOrder() const { return mSortOrder; }
    /// Places the screen at that sibling index (the engine clamps it to the last place)
    /// and keeps the number as asked; -1 is ignored.
    void ChangeSortOrder(int newSortOrder);

    // Scene data.
    eng::Asset<eng::AnimationClip> showAnimationClip, hideAnimationClip;
    bool isCache = false;  ///< kept for reuse when finished, instead of destroyed

    // State.
    eng::Ref<eng::ClipPlayer> screenanimation;
    ScreenStatus screenStatus = ScreenStatus::Foreground;  ///< by show, hide and finish
    ScreenStatus activeStatus = ScreenStatus::Foreground;  ///< by the enable and disable steps
    bool isCallShow = false;  ///< a show was asked for, and no hide or finish since
    int mSortOrder = 0;       ///< sibling index as last set; the identity in the stack
    eng::Ref<eng::SceneObject> mTransform;
    eng::Ref<ScreenManager> refStacks;  ///< the manager whose stack holds this screen
    Callback hideCompletedCallback, showCompletedCallback;
    bool isAniShow = false;  ///< the last show was animated
    bool isAniHide = false;  ///< the last hide played its clip
    int flagCheckFollow = 0;

private:
    void initScreen();
    void pushCurrScreenToBg();
    void Hide();
    void AnimateShow();
    void AnimateHide(bool isAni, bool isFinish);
    void gotoBackground();
    void Destroy();
    void MoveElementToTopStack(int order);
    void checkFlowScreen();
    ScreenManager* manager();
};

}  // namespace GamePlugins
