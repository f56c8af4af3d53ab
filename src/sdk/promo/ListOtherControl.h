#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "sdk/config/FIRhelper.h"

namespace eng {
class Sprite;
class UiText;
class UiImage;
class UiButton;
}  // namespace eng

namespace orvex::sdk {

class ItemOtherGameControl;

/// A row of the maker's other games: one item per game, centred when there are few,
/// scrolling in its container when there are more than fit.
class ListOtherControl final : public eng::Component {
public:
    static ListOtherControl* Instance();

    eng::Ref<eng::SceneObject> container;  ///< the row's parent; as wide as the row
    float posXcurr = 0;
    eng::Ref<eng::SceneObject> itemTemplate;  ///< an item, copied for each game
    float wItem = 240;
    float wWindow = -1;  ///< the view's width, measured once
    std::vector<OtherGameModel> listOther;

    /// Centre of the row when it holds no more than `kCentredItems` games.
    static constexpr float kRowCentre = 370;
    static constexpr size_t kCentredItems = 3;

    void describe(eng::Fields& f) override;
    void show(const std::vector<OtherGameModel>& list);
    void hidden();
    /// Fills every item again from its game.
    void updateList();

private:
    void onCreate() override;
    void onDestroy() override;
    std::vector<eng::Ref<ItemOtherGameControl>> items_;
};

/// One game of the other-games row: its name and avatar; a click opens its link.
class ItemOtherGameControl final : public eng::Component {
public:
    eng::Asset<eng::Sprite> avdefault;  ///< shown until the game's avatar arrives
    OtherGameModel data;
    eng::Ref<eng::UiText> txtName;
    eng::Ref<eng::UiImage> imgAvatar;
    eng::Ref<eng::UiButton> btOpen;

    static constexpr int kAvatarSize = 100;

    void describe(eng::Fields& f) override;
    void initui(const OtherGameModel& game);

private:
    void onCreate() override;
    uint32_t loads_ = 0;  ///< tells apart the avatar loads of an older game
};

}  // namespace orvex::sdk
