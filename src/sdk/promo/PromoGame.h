#pragma once
#include <memory>
#include <optional>

#include "engine/scene/Component.h"
#include "sdk/promo/PromoGameOb.h"

namespace eng {
class UiButton;
class UiImage;
class Sprite;
}  // namespace eng

namespace orvex::sdk {

/// A promo tile: the promoted game's icon frames cycling on a button that opens the game.
/// Frames show 0.3 s each, and the last stays 3.5 s more before the cycle starts again.
class PromoGame final : public eng::Component {
public:
    std::optional<PromoGameOb> gameOb;
    eng::Ref<eng::UiButton> uiBt;
    eng::Ref<eng::UiImage> uiImg;
    int idxImg = 0;
    bool isani = false;

    static constexpr float kFrameSeconds = 0.3f, kLastFrameExtra = 3.5f;
    static constexpr int kIconSize = 100;

    void describe(eng::Fields& f) override;
    void intitGame(eng::UiButton* bt, eng::UiImage* img, const PromoGameOb& g);
    void intitGame(const PromoGameOb& g);
    void show(std::shared_ptr<eng::Sprite> sprite);

private:
    void loadNextImgs();
    void setFrame(int i);
    eng::Routine aniGame();
    uint32_t loads_ = 0;      ///< tells apart the loads of an older binding
    eng::RoutineId cycle_{};  ///< the frame cycle of the current binding
};

}  // namespace orvex::sdk
