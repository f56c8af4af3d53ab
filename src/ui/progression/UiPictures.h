#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UiGraphic.h"

namespace Drevak {

/// Draws the Skeleton of its object inside its rect: the rig's feet on the rect's bottom
/// centre, `height` rig units filling the rect's height. The skin popups' preview
/// characters are drawn so, in the canvas, above the panels.
class UiSkeleton final : public eng::UiGraphic {
public:
    float height = 2.2f;  ///< rig units shown from the rect's bottom to its top

    UiSkeleton() { raycastTarget = false; }
    void describe(eng::Fields& f) override;
    void drawUi(eng::DrawContext& ctx, float alpha) override;

private:
    const eng::Sprite* spriteFor(const std::string& path);
    std::vector<std::pair<std::string, std::shared_ptr<eng::Sprite>>> sprites_;
};

/// A sprite drawn in its rect and turned about the rect's centre by its object's local z
/// angle (degrees, counter-clockwise): the lucky wheel.
class UiSpinImage final : public eng::UiGraphic {
public:
    eng::Asset<eng::Sprite> sprite;

    UiSpinImage() { raycastTarget = false; }
    void describe(eng::Fields& f) override;
    void drawUi(eng::DrawContext& ctx, float alpha) override;
};

/// A burst of sparkles: its child images fly out from its centre, spin up and fade.
/// Plays where a skin is unlocked, a card completes or the hero is upgraded.
class UiBurst final : public eng::Component {
public:
    float radius = 260;     ///< canvas units the sparkles travel
    float duration = 0.8f;  ///< seconds

    void describe(eng::Fields& f) override;
    void onCreate() override;
    void Play();
    int plays() const { return plays_; }

private:
    int plays_ = 0;
};

}  // namespace Drevak
