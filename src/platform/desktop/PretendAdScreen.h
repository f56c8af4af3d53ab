#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace eng {
class World;
class UiText;
}  // namespace eng

namespace plat {

/// What the pretend phone shows for an advert: plainly marked placeholders drawn with the
/// engine's UI on a canvas above everything else. A slim banner at the top or bottom; an
/// interstitial whose close button is there at once; a rewarded advert that counts down
/// 3 s and then offers its close button. A full-screen advert stays until the player
/// presses close. While a full-screen one is up the level
/// stands still (time scale 0) and a full-screen backdrop swallows every pointer, as on
/// a phone; both are put back when it closes.
///
/// Main thread only. The desktop ad SDKs call it and turn its callbacks into their own
/// events on their own threads.
class PretendAdScreen final : public eng::Component {
public:
    /// The screen of `world`, made on first use.
    static PretendAdScreen& of(eng::World& world);
    /// The screen of the current engine's world.
    static PretendAdScreen& current();

    /// Seconds a rewarded advert runs before its close button appears.
    static constexpr float kRewardSeconds = 3;

    void showBanner(bool top);
    void hideBanner();
    bool bannerVisible() const;
    bool bannerAtTop() const { return bannerTop_; }

    /// Puts an interstitial up. `onShown` runs at once, `onClosed` when the player
    /// presses its close button, which it offers at once.
    void showInterstitial(std::function<void()> onShown, std::function<void()> onClosed);
    /// Puts a rewarded advert up. `onShown` at once; `onReward` when the countdown ends;
    /// `onClosed` when the player presses the close button.
    void showRewarded(std::function<void()> onShown, std::function<void()> onReward,
                      std::function<void()> onClosed);
    /// A full-screen advert is up.
    bool fullScreenShowing() const { return kind_ != Kind::None; }
    /// The advert up is an interstitial (closable at once).
    bool interstitialShowing() const { return kind_ == Kind::Interstitial; }
    /// Seconds left on the rewarded countdown (0 once the close button shows).
    float countdownLeft() const { return left_; }
    /// Presses the full-screen advert's close button when it shows one, as the player would (tests, tools).
    void pressClose();
    /// The close button's object, for hit tests.
    eng::SceneObject* closeButton() const;

protected:
    void onCreate() override;
    void onFrame() override;

private:
    enum class Kind { None, Interstitial, Rewarded };
    void build();
    void openFull(Kind kind);
    void closeFull();

    Kind kind_ = Kind::None;
    bool bannerTop_ = false;
    float left_ = 0;
    bool rewarded_ = false;
    float savedTimeScale_ = 1;
    std::function<void()> onReward_, onClosed_;
    eng::Ref<eng::SceneObject> banner_, full_, fullTitle_, closeBtn_;
    eng::Ref<eng::UiText> kindText_, countText_;
};

}  // namespace plat
