#pragma once
#include <string>
#include <vector>

#include "engine/animation/Skeleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGraphic.h"
#include "foundation/save/SkinData.h"

namespace Drevak {

/// What a wheel slice pays.
enum class TypeGift { Skin = 0, Coin = 1, Heart = 2 };

}  // namespace Drevak

template <>
struct eng::EnumNames<Drevak::TypeGift> {
    static constexpr const char* const names[] = {"Skin", "Coin", "Heart"};
    static constexpr int count = 3;
};

namespace Drevak {

class Spin;
class NewSkinPopup;

/// The lucky wheel: one free spin a day, else a spin for a rewarded advert. The
/// countdown to the next free spin keeps its own reference moment, so that the seconds
/// that pass, open or closed, are each counted once.
class LuckWheelPopup final : public eng::Component {
public:
    eng::Ref<eng::UiButton> ButtonSpin, ButtonAds, ButtonBack;
    eng::Ref<eng::Skeleton> skeletonAnimationMain;
    eng::Ref<Spin> spin;
    eng::Ref<SkinData> skinDataCoin;
    eng::Ref<NewSkinPopup> newSkinPopup;
    eng::Ref<eng::SceneObject> TimeremaningObj;
    eng::Ref<eng::UiText> textTime;
    float hourRemainPerSpin = 24;
    int idBox = 0;
    float timer = 1;

    /// "timeRemain": seconds to the next free spin; <= 0 means one is ready.
    static int timeRemain();
    /// The reference moment of the countdown ("DataTimeSpin"); it starts from the daily
    /// reward's cycle start when the wheel has none yet.
    static constexpr const char* kReferenceKey = "DataTimeSpin";

    void describe(eng::Fields& f) override;
    void onCreate() override;
    void onEnable() override;
    void onFrame() override;

    void OnFreeSpin();
    void OnAdSpin();
    void OnAdState(int state);
    void OnBack();
    void ShowNewSkinPopup(std::string_view skin);
    static std::string DisPlayTime(int seconds);
    /// Takes the whole seconds passed since the reference moment off the countdown and
    /// moves the reference on by as much; a clock set back takes nothing.
    static void consumeElapsed();

private:
    void showButtons();
    bool adSpinOwed_ = false;  ///< an advert asked for here has not given its spin yet
};

class GiftBox;

/// The wheel itself: turns to a random stop and pays the slice under the pointer.
class Spin final : public eng::Component {
public:
    eng::Ref<LuckWheelPopup> spinPopup;
    float spinDuration = 4;  ///< seconds
    bool isSpinning = false;
    std::vector<eng::Ref<GiftBox>> box;  ///< slice i at i x 45 degrees, clockwise from the pointer
    float randomRotateAngle = 0;
    float pieceAngle = 45, pieceHalfAngle = 22.5f;
    bool cheat = false;
    int getSkin1 = 0, getSkin2 = 0;
    eng::Ref<eng::SceneObject> RotateAnchor;
    float sliceRadius = 190;  ///< canvas units from the wheel's centre to a slice's

    void describe(eng::Fields& f) override;
    void onStart() override;
    void onFrame() override;
    void OnSpin();
    /// Slice i gets the index i.
    void numberSlices();
    /// The stop angle for a drawn turn r (degrees, turning clockwise), rigged when
    /// `cheat` is set: `spinNumber` is the number of this spin, counting from 1.
    float stopAngle(float r, int spinNumber) const;
    /// The slice under the pointer for a wheel angle in degrees.
    static int sliceAt(float zDegrees);

private:
    void finish();
    void placeSlices();
};

/// One slice: coins, or a skin of the coin catalogue that the player does not own.
class GiftBox final : public eng::Component {
public:
    eng::Ref<eng::UiText> txtGift;
    eng::Ref<eng::UiImage> imgGift;
    eng::Asset<eng::Sprite> sprCoin;
    int id_ = 0;
    TypeGift type = TypeGift::Coin;
    int amount = 0;
    std::vector<int> ListSkinLocked;
    Skin skin;

    static constexpr int kCoinsWhenAllOwned = 5000;

    void describe(eng::Fields& f) override;
    void onStart() override;
    void DisplayUI();
    void SetSkinClaim();
    void ClaimGift();
};

/// "New skin!": shows the skin won on the wheel.
class NewSkinPopup final : public eng::Component {
public:
    eng::Ref<eng::UiButton> ButtonClaim;
    eng::Ref<eng::Skeleton> skeletonAnimation;
    eng::Ref<Spin> spin;  ///< its slices are redrawn on claim

    void describe(eng::Fields& f) override;
    void onCreate() override;
    void Show(std::string_view skin);
};

}  // namespace Drevak
