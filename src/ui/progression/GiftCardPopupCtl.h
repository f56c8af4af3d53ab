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

class CardSkin;
class UiBurst;

/// The mystery cards: each card, once turned over, counts the rewarded adverts watched
/// on it; at `AdsCount` its skin is owned and can be worn.
class GiftCardPopupCtl final : public eng::Component {
public:
    static GiftCardPopupCtl* Instance() { return instance_.get(); }

    std::vector<eng::Ref<CardSkin>> cardSkins;
    eng::Ref<eng::UiButton> ButtonBack;
    eng::Ref<eng::Skeleton> skeletonKorvel;
    eng::Ref<UiBurst> FXFirework;

    void describe(eng::Fields& f) override;
    void onCreate() override;
    void onEnable() override;
    /// Every completed card back to its owned look.
    void RefreshCard();

private:
    static inline eng::Ref<GiftCardPopupCtl> instance_;
};

/// One mystery card, bound to the skin at `id_` of its catalogue.
class CardSkin final : public eng::Component {
public:
    int id_ = 0;
    std::vector<eng::Asset<eng::Sprite>> SprFlip;  ///< [0] back, [1] front
    eng::Ref<eng::UiImage> ImgCard;
    eng::Ref<eng::UiButton> ButtonCard, ButtonGetSkin, ButtonUnlocked, ButtonSelected;
    eng::Ref<eng::UiText> txtProcess;
    eng::Ref<eng::SceneObject> ObjProcess;
    std::string skinName;
    eng::Ref<eng::Skeleton> skeletonAnimation;
    int AdsCount = 10;
    eng::Ref<SkinData> skinCard;

    void describe(eng::Fields& f) override;
    void onCreate() override;
    void onEnable() override;

    /// "isFlip" + id is exactly 1.
    bool isFlipped() const;
    /// "processSkin" + id, clamped to 0..AdsCount.
    int progress() const;
    void DefaultCard();
    void TurnOver();
    void FlipCard();
    void OnGetSkin();
    void OnAdState(int state);
    void GetSkin();
    void UnLockedSkin();
    void SelectedSkin();

private:
    void refreshLabel();
    bool turning_ = false;
};

/// A pickup in the level that offers a skin the player does not own: touching it puts
/// that skin on the hero until the level ends. Free for the first uses of the game, then
/// behind a rewarded advert.
class ItemChangeSkin final : public eng::Component {
public:
    eng::Ref<eng::SceneObject> ObjAds;  ///< the advert badge
    std::string SkinName;
    std::string FXChangeSkin;               ///< template path of the effect made on the hero
    static constexpr float kFxSeconds = 2;  ///< the effect is removed this long after it starts
    std::vector<Skin> ListSkinLocked;
    eng::Ref<eng::Skeleton> skeletonAnimation;

    void describe(eng::Fields& f) override;
    void onStart() override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void OnAdState(int state);
    void ChangeSkin(eng::SceneObject* player);

private:
    bool adOpen_ = false;                ///< an advert asked for here is on screen: the level is paused
    eng::Ref<eng::SceneObject> player_;  ///< who touched it, to be dressed on the reward
    void endAdvert();
};

}  // namespace Drevak
