#pragma once
#include <functional>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace GamePlugins {

class PopupManager;

/// A modal window over the screens. Showing one closes the popups already open (unless
/// it overlays them) and opens after their hide clips; the manager's dim backdrop sits
/// directly under the top popup. The first popup to open and the last to close tell the
/// screen manager, which turns the current screen's controls off and on.
///
/// Subclasses that override onCreate call the base version.
class BasePopup : public eng::Component {
public:
    using Callback = std::function<void()>;

    void describe(eng::Fields& f) override;
    void onCreate() override;

    /// Opens the popup. Showing an open popup replays its show clip and keeps its
    /// callbacks. With `overlay` the popups already open stay open under it; with
    /// `isRenderCamera` the manager's popup camera is switched on.
    void Show(Callback showCompleted = {}, Callback hideCompleted = {}, bool overlay = false,
              bool isRenderCamera = false);
    /// Closes the popup (after its hide clip): out of the stack, then cached (isCache)
    /// or destroyed. A popup that is not open is left alone. A callback given here
    /// replaces the one given to Show; an empty one keeps it, so that whoever opened the
    /// popup hears that it closed, also when another popup's show closed it.
    void Hide(Callback hideCompleted = {}, bool isRenderCamera = false);
    /// Bound to close buttons.
    virtual void OnCloseClick();
    /// The open is complete (after the show clip).
    virtual void OnShowFinish();

    int SortOrder() const { return mSortOrder; }
    /// Places the popup at that sibling index (clamped by the engine) and keeps the
    /// number as asked; -1 is ignored.
    void ChangeSortOrder(int newSortOrder);

    // Scene data.
    eng::Asset<eng::AnimationClip> showAnimationClip, hideAnimationClip;
    bool isCache = false;  ///< kept for reuse when closed, instead of destroyed

    // State.
    eng::Ref<eng::ClipPlayer> animation;
    bool isShowed = false;  ///< open: between show and hide
    int mSortOrder = 0;     ///< sibling index as last set; the identity in the stack
    eng::Ref<eng::SceneObject> mTransform;
    eng::Ref<PopupManager> refStacks;  ///< the manager whose stack holds this popup
    Callback hideCompletedCallback, showCompletedCallback;

    /// Seconds that closing this popup takes while game time runs: its hide clip's length.
    float hideDuration() const;

private:
    friend class PopupManager;
    void initPopup();
    void AnimateShow();
    void AnimateHide();
    void Destroy();
    void MoveElementToTopStack(int order);
    PopupManager* manager();
};

}  // namespace GamePlugins
