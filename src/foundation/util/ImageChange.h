#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "foundation/util/Event.h"

namespace Drevak {

/// Swaps the sprite of its object's sprite renderer or UI image among a list, for itself
/// and its direct children; can tint them and blink between the first two sprites.
class ImageChange final : public eng::Component {
public:
    void describe(eng::Fields& f) override;

    std::vector<std::string> listSprite;  ///< sprite asset paths; an empty one hides a UI image
    Event<int> changeCallBack;            ///< told the index shown

    /// Shows sprite `index` on the sprite renderer (an index past the list shows the last).
    void ChangeImage(int index);
    /// Shows sprite `ind` on the UI image (an empty entry disables the image), at the
    /// sprite's own size when `navetiveSize`.
    void ChangeImageUI(int ind, bool navetiveSize);
    /// The same change on this object and every direct child that has an ImageChange.
    void ChangeAll(int index, bool UI);
    /// White, or the colour, on this object's sprite renderer and its direct children's.
    void SetDefautColor();
    void SetColorAll(const eng::Color& color);
    /// Blinks: sprite 1, 0.3 s later sprite 0, 0.3 s later sprite 1, and so on.
    void Fade() { FadeIn(); }
    void FadeIn();
    void FadeOut();
    /// Cancels every pending delayed call of the component (ends the blink).
    void StopFade() { cancelAllInvokes(); }

    static constexpr float kFadePhase = 0.3f;  ///< seconds per phase of the blink

private:
    void setColor(eng::SceneObject& obj, const eng::Color& color);
};

}  // namespace Drevak
