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

class Pack;
class UiBurst;

/// The skin shop: three tabs of tiles, a preview, and one unlock button for the tile
/// being previewed: coins, a rewarded advert once the tile's level is reached, or a
/// note that the skin comes from the daily reward or the mystery cards.
class SkinPopupCtl final : public eng::Component {
public:
    eng::Ref<eng::UiButton> ButtonTry, ButtonClose, coinButton, levelLockButton, adsButton, specialButton;
    eng::Ref<eng::UiText> coinText, levelLockText, specialText;  ///< the buttons' labels
    std::vector<eng::Ref<eng::UiButton>> tabButton;
    std::vector<eng::Ref<eng::SceneObject>> packSkin;  ///< one grid per tab; its first tile is the template
    std::vector<eng::Ref<SkinData>> skinData;          ///< one catalogue per tab
    std::vector<eng::Ref<Pack>> allPackInShop;         ///< every tile, in tab then catalogue order
    std::vector<eng::Asset<eng::Sprite>> tabSprite;    ///< [0] selected tab, [1] other tab
    std::vector<eng::Ref<eng::Skeleton>> skeletonAnimation;  ///< the preview characters
    eng::Ref<eng::Skeleton> skeletonKorvel;                  ///< the hero beside the shop
    eng::Ref<UiBurst> buyFx;
    eng::Ref<Pack> curPack;
    int stateShowAds = 0;  ///< 0 no advert, 1 asked for, 2 reward earned
    int curTab = 0;

    void describe(eng::Fields& f) override;
    void onCreate() override;
    void onEnable() override;
    void onStart() override;

    void GoTabSkin(int tab);
    void LoadPreviewSkin(Pack* pack);
    void SetButton();
    void UnlockSkin();
    void OnCoin();
    void OnAds();
    void OnAdState(int state);
    /// The try path: a rewarded advert whose reward lends the chosen skin for one level.
    /// Nothing shows its button (`SetButton` hides it), so only code reaches it.
    void OnClickBtnTry();
    void OnTryState(int state);
    void OnClose();

private:
    void previewWorn();
};

/// One tile of the shop.
class Pack final : public eng::Component {
public:
    eng::Asset<eng::Sprite> sprLock, sprUnlock, sprSelected, sprPreview;
    eng::Ref<eng::UiImage> background, iconSkin;
    eng::Ref<eng::SceneObject> lock, levelLockText;
    eng::Ref<eng::UiText> levelText;  ///< the label of levelLockText
    eng::Ref<eng::UiButton> ButtonPack;
    std::string thisPackSkinName;
    int levelUnlock = 0;
    SkinType skinType = SkinType::NORMAL;

    void describe(eng::Fields& f) override;
    void onCreate() override;
    void onEnable() override;

    void LoadPackData(const Skin& skin);
    void RefreshLook();
    void SetToNormal();
    void SetSelected();
    void Unlock();
    void ClickButtonPack();

    eng::Ref<SkinPopupCtl> shop;  ///< set when the shop makes the tile
};

/// Puts the worn skin on a character model each time it is shown and, when asked,
/// plays its animations in turn.
class LoadSkin final : public eng::Component {
public:
    bool isKorvel = false;
    eng::Ref<eng::Skeleton> skeletonKorvel;
    bool canPlayAnim = false;
    std::vector<std::string> listAnimName;

    void describe(eng::Fields& f) override;
    void onEnable() override;

private:
    eng::Routine setSkin();
    eng::Routine playAnims();
};

/// Dresses its model in a skin by name at once.
class LoadSkinData final : public eng::Component {
public:
    eng::Ref<eng::Skeleton> skeletonAnimation;

    void describe(eng::Fields& f) override;
    void onEnable() override;
    void LoadSkin(std::string_view skinName);
};

/// The try-on record: which kind of skin was selected for trying.
class SkinController final : public eng::Component {
public:
    static SkinController* Instance() { return instance_.get(); }
    int idTry = -1;

    void describe(eng::Fields& f) override;
    void onCreate() override;
    static int idTypeSkinSelect();
    static void setIdTypeSkinSelect(int v);
    static int GetTypeSkinSelect() { return idTypeSkinSelect(); }

private:
    static inline eng::Ref<SkinController> instance_;
};

}  // namespace Drevak
